/*
 * Holds one line of text, keeps its label and placeholder in step, and accepts typed input only
 * while focused. After Awake, edits go through Change, which cuts the text, drops it if nothing
 * changed, updates the display and then notifies. Focus is kept both in the field and in the UI
 * system: ActivateInputField sets the two together, and DeactivateInputField clears them and
 * raises onEndEdit. A submit, a deselection and disabling all end the edit by that one route.
 */
#include "engine/ui/input_field.h"

#include <cmath>

#include "engine/assets/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/utf8.h"

namespace engine {

void InputField::Describe(ComponentType<InputField>& type) {
  type.Name("InputField")
      .Inherit<Selectable>()
      .Field("text", &InputField::text_)
      .Field("characterLimit", &InputField::character_limit_)
      .Field("textComponent", &InputField::text_component_)
      .Field("placeholder", &InputField::placeholder_);
}

void InputField::Awake() {
  Selectable::Awake();
  // The initial text has not been through Change, so the limit is applied here; no listener is
  // called for it.
  text_ = Limited(std::move(text_));
  ShowText();
}

std::string InputField::Limited(std::string text) const {
  if (character_limit_ > 0)
    text = std::string(utf8::Prefix(text, static_cast<std::size_t>(character_limit_)));
  return text;
}

void InputField::Change(std::string text, bool notify) {
  text = Limited(std::move(text));
  // Compared after cutting, so typing into a full field is no change: with limit 3, "abc" plus "d"
  // is cut back to "abc" and raises nothing.
  if (text == text_) return;
  text_ = std::move(text);
  ShowText();
  if (notify) on_value_changed_.Invoke(text_);
}

void InputField::SetText(std::string text) { Change(std::move(text), true); }
void InputField::SetTextWithoutNotify(std::string text) { Change(std::move(text), false); }

void InputField::SetCharacterLimit(int limit) {
  character_limit_ = limit < 0 ? 0 : limit;
  // Runs the current text through the new limit; listeners hear of it only if something was cut
  // off.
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
  focus_time_ = Time::realtimeSinceStartup();
  ui()->SetFocusedField(this);
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the calls below, so a nested call returns at the guard and onEndEdit is raised
  // once per edit.
  focused_ = false;
  // Releases the focus only if this field still holds it, so a field that has already taken over
  // keeps it.
  if (ui() != nullptr && ui()->focusedField() == this) ui()->SetFocusedField(nullptr);
  on_end_edit_.Invoke(text_);
}

bool InputField::caretVisible() const {
  if (!focused_) return false;
  // Timed from the moment of focus, so the caret shows at once: visible at 0.3 s, hidden at 0.7 s,
  // visible again at 1.2 s.
  return std::fmod(Time::realtimeSinceStartup() - focus_time_, kCaretBlink) < kCaretBlink / 2;
}

void InputField::AppendCaret(UiRenderList& list, const UiDrawState& state) const {
  Text* label = text_component_.Get();
  RectTransform* rt = label != nullptr ? label->rectTransform() : nullptr;
  if (rt == nullptr || !caretVisible()) return;
  Color color = label->DrawColor(state.alpha);
  if (color.a <= 0) return;
  TextLayout layout = label->Layout();
  Rect box;
  if (!layout.lines.empty()) {
    box = layout.lines.back().rect;
    // Moves to the right end of the last line, where typed text is appended.
    box.x += box.width;
  } else {
    // No text yet: where the first character will go.
    Rect r = rt->rect();
    float height = state.measurer->LineHeight(label->font(), static_cast<float>(label->fontSize()));
    // Starts from left-aligned and vertically centred, which the tests below override: a 20-high
    // line in a 40-high rect sits 10 above its bottom.
    box = {r.x, r.y + (r.height - height) * 0.5f, 0, height};
    if (label->horizontalAlign() == HorizontalAlign::kCenter) box.x = r.x + r.width * 0.5f;
    if (label->horizontalAlign() == HorizontalAlign::kRight) box.x = r.x + r.width;
    if (label->verticalAlign() == VerticalAlign::kTop) box.y = r.y + r.height - height;
    if (label->verticalAlign() == VerticalAlign::kBottom) box.y = r.y;
  }
  UiMesh mesh;
  mesh.AddQuad({box.x, box.y}, {box.x + kCaretWidth, box.y + box.height}, {0, 0}, {1, 1});
  AppendMesh(list, mesh, state, color, nullptr, label);
}

void InputField::OnPointerClick(const PointerEventData&) { ActivateInputField(); }

void InputField::OnDeselect() {
  DeactivateInputField();
  Selectable::OnDeselect();
}

void InputField::OnDisable() {
  // Ends the edit first, so a disabled field does not keep the focus.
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
      // Input made up only of control characters leaves nothing to add, so the text is not
      // touched.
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
