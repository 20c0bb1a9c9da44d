#pragma once

#include <glm/vec2.hpp>
#include <string>

#include "engine/core/runtime.h"

namespace engine {

// Drives a runtime without a window on a simulated clock: tests and the bot advance
// frames by exact times and feed pointer input at screen points (pixels, origin bottom-left).
class HeadlessDriver {
 public:
  static constexpr float kDefaultFrame = 1.0f / 60.0f;

  explicit HeadlessDriver(RuntimeOptions options = {});

  Runtime& runtime() { return runtime_; }
  Scene& scene() { return runtime_.scene(); }

  void Advance(int frames = 1, float frame_time = kDefaultFrame);
  // Advances whole frames until at least `seconds` of simulated time have passed.
  void AdvanceSeconds(float seconds, float frame_time = kDefaultFrame);

  void PointerDown(glm::vec2 at, PointerButton button = PointerButton::kPrimary);
  void PointerUp(glm::vec2 at, PointerButton button = PointerButton::kPrimary);
  void PointerMove(glm::vec2 at);
  // Down, one frame, up, one frame.
  void Tap(glm::vec2 at, float frame_time = kDefaultFrame);
  void BackKey();
  // Text for the focused text field, as a keyboard or an input method would deliver it.
  void TypeText(std::string utf8);
  void TextKey(TextInput::Kind key);

 private:
  static RuntimeOptions Headless(RuntimeOptions options);

  std::shared_ptr<ManualClock> clock_;
  Runtime runtime_;
};

}  // namespace engine
