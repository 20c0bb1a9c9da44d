/*
 * Runs a runtime on a manual clock and feeds it synthetic input. The input methods only queue
 * events, so nothing reacts until a later Advance() runs a frame. Frame() clears the queue near
 * its end, so input left untaken in that frame is lost.
 */
#include "engine/core/headless_driver.h"

#include <cmath>

namespace engine {

RuntimeOptions HeadlessDriver::Headless(RuntimeOptions options) {
  options.headless = true;
  // Without a seed the runtime would take one from the clock, and runs would not repeat.
  if (!options.seed) options.seed = 1;
  return options;
}

HeadlessDriver::HeadlessDriver(RuntimeOptions options)
    : clock_(std::make_shared<ManualClock>()), runtime_(Headless(std::move(options)), clock_) {}

void HeadlessDriver::Advance(int frames, float frame_time) {
  for (int i = 0; i < frames; ++i) {
    clock_->Advance(frame_time);
    runtime_.Frame();
  }
}

void HeadlessDriver::AdvanceSeconds(float seconds, float frame_time) {
  // The 1e-4 keeps float rounding from adding a frame: 0.5 s at 1/60 gives 30, not 31.
  int frames = static_cast<int>(std::ceil(seconds / frame_time - 1e-4));
  Advance(frames, frame_time);
}

void HeadlessDriver::PointerDown(glm::vec2 at, PointerButton button) {
  runtime_.input().PushPointer(PointerInput::Kind::kDown, at, 0, button);
}
void HeadlessDriver::PointerUp(glm::vec2 at, PointerButton button) {
  runtime_.input().PushPointer(PointerInput::Kind::kUp, at, 0, button);
}
void HeadlessDriver::PointerMove(glm::vec2 at) {
  runtime_.input().PushPointer(PointerInput::Kind::kMove, at);
}

void HeadlessDriver::Tap(glm::vec2 at, float frame_time) {
  PointerDown(at);
  Advance(1, frame_time);
  PointerUp(at);
  Advance(1, frame_time);
}

void HeadlessDriver::BackKey() { runtime_.input().PushBackKey(); }
void HeadlessDriver::TypeText(std::string utf8) { runtime_.input().PushText(std::move(utf8)); }
void HeadlessDriver::TextKey(TextInput::Kind key) { runtime_.input().PushTextKey(key); }

}  // namespace engine
