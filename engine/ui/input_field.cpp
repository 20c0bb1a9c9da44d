#include "engine/ui/input_field.h"

#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/utf8.h"

namespace engine {

void InputField::Awake() {
  Selectable::Awake();
  text_ = Limited(std::move(text_));
  ShowText();
}

std::string InputField::Limited(std::string text) const {
  if (character_limit_ > 0) text = std::string(utf8::Prefix(text, static_cast<std::size_t>(character_limit_)));
  return text;
}

void InputField::Change(std::string text, bool notify) {
  text = Limited(std::move(text));
  if (text == text_) return;
  text_ = std::move(text);
  ShowText();
  if (notify) on_value_changed_.Invoke(text_);
}

void InputField::SetText(std::string text) { Change(std::move(text), true); }
void InputField::SetTextWithoutNotify(std::string text) { Change(std::move(text), false); }

void InputField::SetCharacterLimit(int limit) {
  character_limit_ = limit < 0 ? 0 : limit;
  Change(text_, true);
}

void InputField::SetTextComponent(Text* text) {
  text_component_ = text;
  ShowText();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
  placeholder_ = placeholder;
  ShowText();
}

void InputField::ShowText() {
  if (Text* label = text_component_.Get()) label->SetText(text_);
  if (Graphic* hint = placeholder_.Get()) hint->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
  if (focused_ || !isActiveAndEnabled() || !IsInteractable() || ui() == nullptr) return;
  focused_ = true;
  ui()->SetFocusedField(this);
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  focused_ = false;
  if (ui() != nullptr && ui()->focusedField() == this) ui()->SetFocusedField(nullptr);
  on_end_edit_.Invoke(text_);
}

void InputField::OnPointerClick(const PointerEventData&) { ActivateInputField(); }

void InputField::OnDeselect() {
  DeactivateInputField();
  Selectable::OnDeselect();
}

void InputField::OnDisable() {
  DeactivateInputField();
  Selectable::OnDisable();
}

void InputField::Receive(const TextInput& input) {
  if (!focused_) return;
  switch (input.kind) {
    case TextInput::Kind::kText: {
      // One line only: control characters (newlines, tabs) are dropped.
      std::string typed;
      for (const utf8::CodePoint& c : utf8::Decode(input.text)) {
        if (c.value >= 0x20 && c.value != 0x7F) utf8::Append(typed, c.value);
      }
      if (!typed.empty()) SetText(text_ + typed);
      break;
    }
    case TextInput::Kind::kBackspace:
      if (!text_.empty()) SetText(std::string(utf8::DropLast(text_)));
      break;
    case TextInput::Kind::kSubmit:
      DeactivateInputField();
      break;
  }
}

}  // namespace engine
