#pragma once

#include <string>

#include "engine/core/input_queue.h"
#include "engine/core/ref.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

template <class T>
class ComponentType;

class Graphic;
class Text;
struct UiDrawState;
struct UiRenderList;

// A one-line text field (the player's name). A click focuses it; while focused, text the
// platform types arrives through the input queue (InputQueue::PushText / PushTextKey).
// Submit, a press elsewhere, or disabling the field ends the edit and raises onEndEdit.
// The label shows the text, the placeholder shows while the text is empty.
class InputField : public Selectable, public IPointerClickHandler {
 public:
  static void Describe(ComponentType<InputField>& type);

  const std::string& text() const { return text_; }
  // Cut to the character limit; raises onValueChanged when the text changes.
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text);

  // In code points; 0 is no limit.
  int characterLimit() const { return character_limit_; }
  void SetCharacterLimit(int limit);

  Text* textComponent() const { return text_component_.Get(); }
  void SetTextComponent(Text* text);
  Graphic* placeholder() const { return placeholder_.Get(); }
  void SetPlaceholder(Graphic* placeholder);

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  UiEvent<const std::string&>& onValueChanged() { return on_value_changed_; }
  UiEvent<const std::string&>& onEndEdit() { return on_end_edit_; }

  // While focused the caret blinks after the text: shown for the first half of every second.
  static constexpr float kCaretWidth = 3;
  static constexpr double kCaretBlink = 1.0;
  bool caretVisible() const;
  // Draws the caret; the UI system calls it right after the text component is drawn.
  void AppendCaret(UiRenderList& list, const UiDrawState& state) const;

  void OnPointerClick(const PointerEventData& event) override;
  // One piece of typed input; the UI system hands it over while the field has focus.
  void Receive(const TextInput& input);

 protected:
  void Awake() override;
  void OnDisable() override;
  void OnDeselect() override;

  std::string text_;
  int character_limit_ = 0;
  Ref<Text> text_component_;
  Ref<Graphic> placeholder_;

 private:
  std::string Limited(std::string text) const;
  void Change(std::string text, bool notify);
  void ShowText();

  bool focused_ = false;
  double focus_time_ = 0;
  UiEvent<const std::string&> on_value_changed_;
  UiEvent<const std::string&> on_end_edit_;
};

}  // namespace engine
