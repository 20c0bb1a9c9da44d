#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/headless_driver.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/command_line.h"
#include "modules/fight/core/field_command.h"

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
  if (!line->runtime.headless) {
    engine::Log::Warn("no window back-end in this build yet; running headless");
    line->runtime.headless = true;
  }

  // Headless runs on the simulated clock: reproducible and faster than real time.
  engine::HeadlessDriver driver(line->runtime);
  engine::Log::Info("glintbox started headless: {}x{}, seed {}", line->runtime.width, line->runtime.height,
                    driver.runtime().seed());
  if (std::optional<int> done = modules::fight::StartField(*line, &driver)) return *done;
  int frames = line->frames.value_or(600);
  driver.Advance(frames);
  engine::Log::Info("glintbox stopped after {} frames", frames);
  return 0;
}
