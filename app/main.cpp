#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/gallery.h"
#include "engine/core/headless_driver.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/command_line.h"
#include "engine/platform/window_loop.h"
#include "modules/fight/core/field_command.h"

namespace {

// Headless runs on the simulated clock: reproducible and faster than real time.
int RunHeadless(const engine::CommandLine& line) {
  engine::RuntimeOptions options = line.runtime;
  options.headless = true;
  if (!line.screenshot.empty()) engine::Log::Error("--screenshot needs a window; none is written headless");
  engine::HeadlessDriver driver(options);
  engine::Log::Info("glintbox started headless: {}x{}, seed {}", options.width, options.height,
                    driver.runtime().seed());
  if (std::optional<int> done = modules::fight::StartField(line, &driver)) return *done;
  int frames = line.frames.value_or(600);
  driver.Advance(frames);
  engine::Log::Info("glintbox stopped after {} frames", frames);
  return 0;
}

// A window on the real clock, until it is closed or the frame count runs out.
int RunWindow(const engine::CommandLine& line) {
  engine::Runtime runtime(line.runtime);
  if (!engine::OpenWindow(runtime, line)) return -1;
  // Until the home screen exists the window opens on the play field, level 1 unless asked.
  engine::CommandLine field_line = line;
  if (!field_line.field) field_line.field = 1;
  if (std::optional<int> done = modules::fight::StartField(field_line, nullptr)) return *done;
  engine::Log::Info("glintbox started: {}x{}, seed {}", line.runtime.width, line.runtime.height, runtime.seed());
  engine::RunWindowFrames(runtime, line, 30);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto line = engine::ParseCommandLine(args, error);
  if (!line) {
    std::fprintf(stderr, "glintbox: %s\n%s", error.c_str(), engine::CommandLineUsage().c_str());
    return 2;
  }
  if (line->help) {
    std::printf("%s", engine::CommandLineUsage().c_str());
    return 0;
  }
  if (line->gallery) return gallery::Run(*line);
  if (!line->runtime.headless) {
    int result = RunWindow(*line);
    if (result >= 0) return result;
    engine::Log::Warn("no window could be opened; running headless");
  }
  return RunHeadless(*line);
}
