#include "engine/platform/window_loop.h"

#include <chrono>
#include <optional>
#include <thread>

#include "engine/core/runtime.h"
#include "engine/platform/command_line.h"
#include "engine/platform/desktop_window.h"

namespace engine {

bool OpenWindow(Runtime& runtime, const CommandLine& line) {
  WindowOptions options;
  options.width = line.runtime.width;
  options.height = line.runtime.height;
  options.notch = line.runtime.notch;
  return runtime.Get<DesktopWindow>().Open(options);
}

void RunWindowFrames(Runtime& runtime, const CommandLine& line, int screenshot_frames) {
  DesktopWindow& window = runtime.Get<DesktopWindow>();
  std::optional<int> frames = line.frames;
  if (!line.screenshot.empty() && !frames) frames = screenshot_frames;
  constexpr auto kFrame = std::chrono::microseconds(16667);  // without vsync, do not spin
  for (int frame = 1; !window.quitRequested() && (!frames || frame <= *frames); ++frame) {
    auto start = std::chrono::steady_clock::now();
    if (frames && frame == *frames && !line.screenshot.empty()) window.RequestScreenshot(line.screenshot);
    runtime.Frame();
    std::this_thread::sleep_until(start + kFrame);
  }
}

}  // namespace engine
