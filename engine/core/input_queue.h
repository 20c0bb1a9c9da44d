#pragma once

#include <glm/vec2.hpp>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Which mouse button pressed; a touch is the primary button.
enum class PointerButton { kPrimary = 0, kSecondary = 1, kMiddle = 2 };

// Raw pointer input for one frame, in screen pixels with the origin at the bottom-left.
struct PointerInput {
  enum class Kind { kDown, kUp, kMove };
  Kind kind;
  glm::vec2 position;
  int pointer_id = 0;
  // For downs and ups; moves leave it primary.
  PointerButton button = PointerButton::kPrimary;
};

// Typed text for the focused text field: UTF-8 text as the platform composed it, or an
// editing key.
struct TextInput {
  enum class Kind { kText, kBackspace, kSubmit };
  Kind kind;
  std::string text;
};

// Filled by the platform or the headless driver; the event system drains it in the input
// step. Whatever nobody took is dropped at the end of the frame.
class InputQueue {
 public:
  void PushPointer(PointerInput::Kind kind, glm::vec2 position, int pointer_id = 0,
                   PointerButton button = PointerButton::kPrimary) {
    pointers_.push_back({kind, position, pointer_id, button});
    last_position_ = position;
  }
  void PushBackKey() { ++back_keys_; }
  void PushText(std::string utf8) { text_.push_back({TextInput::Kind::kText, std::move(utf8)}); }
  void PushTextKey(TextInput::Kind key) { text_.push_back({key, {}}); }

  std::vector<PointerInput> TakePointers() { return std::exchange(pointers_, {}); }
  int TakeBackKeys() { return std::exchange(back_keys_, 0); }
  std::vector<TextInput> TakeText() { return std::exchange(text_, {}); }
  const std::vector<PointerInput>& pointers() const { return pointers_; }
  int backKeys() const { return back_keys_; }
  glm::vec2 lastPosition() const { return last_position_; }

  void Clear() {
    pointers_.clear();
    back_keys_ = 0;
    text_.clear();
  }

 private:
  std::vector<PointerInput> pointers_;
  int back_keys_ = 0;
  std::vector<TextInput> text_;
  glm::vec2 last_position_{0.0f};
};

}  // namespace engine
