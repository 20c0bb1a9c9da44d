/*
 * Passes a bot's frames and presses on to the headless driver or to a live runtime. In a window
 * each frame is paced by the real clock, and one frame counter decides both the screenshot and the
 * end of the run.
 */
#include "app/bot_driver.h"

#include <chrono>
#include <thread>

#include "engine/core/headless_driver.h"
#include "engine/core/runtime.h"
#include "engine/platform/command_line.h"
#include "engine/platform/desktop_window.h"

namespace app {

void HeadlessBotDriver::Advance(int frames) { driver_.Advance(frames); }
void HeadlessBotDriver::PointerDown(glm::vec2 at) { driver_.PointerDown(at); }
void HeadlessBotDriver::PointerUp(glm::vec2 at) { driver_.PointerUp(at); }

WindowBotDriver::WindowBotDriver(engine::Runtime& runtime, const engine::CommandLine& line)
    : runtime_(runtime), frames_(line.frames), screenshot_(line.screenshot) {}

void WindowBotDriver::Advance(int frames) {
  engine::DesktopWindow& window = runtime_.Get<engine::DesktopWindow>();
  const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
      std::chrono::duration<double>(window.framePeriod()));
  // Asked before each frame, so a closed window or a spent count cuts a long wait short.
  for (int i = 0; i < frames && !stopped(); ++i) {
    const auto start = std::chrono::steady_clock::now();
    // Counted before the frame runs: with 100 frames, the screenshot is requested just ahead of
    // the 100th.
    ++frame_;
    if (frames_ && frame_ == *frames_ && !screenshot_.empty()) window.RequestScreenshot(screenshot_);
    runtime_.Frame();
    // Measured from the frame's start, so its own work is part of the period.
    std::this_thread::sleep_until(start + period);
  }
}

void WindowBotDriver::PointerDown(glm::vec2 at) {
  runtime_.input().PushPointer(engine::PointerInput::Kind::kDown, at);
}
void WindowBotDriver::PointerUp(glm::vec2 at) {
  runtime_.input().PushPointer(engine::PointerInput::Kind::kUp, at);
}

bool WindowBotDriver::stopped() const {
  const engine::DesktopWindow* window = runtime_.Find<engine::DesktopWindow>();
  return window == nullptr || window->quitRequested() || (frames_ && frame_ >= *frames_);
}

}  // namespace app
