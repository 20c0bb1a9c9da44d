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
  // One frame per display refresh; where vsync does not pace the swaps, the sleep caps it.
  const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(window.framePeriod()));
  constexpr int kPausedWaitMs = 100;
  bool was_paused = false;
  for (int frame = 1; !window.quitRequested() && (!frames || frame <= *frames);) {
    if (window.paused()) {
      // Minimised or hidden: no frames, only the platform's events, a few times a second.
      window.Idle(kPausedWaitMs);
      was_paused = true;
      continue;
    }
    if (was_paused) runtime.Resume(window.framePeriod());
    was_paused = false;
    auto start = std::chrono::steady_clock::now();
    if (frames && frame == *frames && !line.screenshot.empty()) window.RequestScreenshot(line.screenshot);
    runtime.Frame();
    ++frame;
    std::this_thread::sleep_until(start + period);
  }
}

}  // namespace engine
