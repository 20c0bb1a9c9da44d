/*
 * Applies numbered skins to an engine button and turns pointer clicks into EvtClick. InitGet
 * caches the graphic and button, then InitSet pads the sprite list, hooks the click sound and
 * applies the starting style. SetSkinStyle picks four entries of the list that matches the
 * button's transition. A click is checked for interactability first, and its handlers, the sound
 * among them, run only if it passes.
 */
#include "compui/qo_btns.h"

#include "engine/assets/component_registry.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "framework/core/qo_sound_ctrl.h"

namespace qoro::compui {

void QoBtns::Describe(engine::ComponentType<QoBtns>& type) {
  type.Name("QoBtns")
      .Inherit<QoTextComp>()
      .Field("_lisColors", &QoBtns::_lisColors)
      .Field("_lisSprite", &QoBtns::_lisSprite)
      .Field("_voice", &QoBtns::_voice)
      .Field("_style", &QoBtns::_style);
}

void QoBtns::InitGet() {
  _image = GetComponent<engine::Graphic>();
  _button = GetComponent<engine::Button>();
  QoTextComp::InitGet();
}

void QoBtns::InitSet() {
  // Must come before SetSkinStyle, which rejects a style whose four entries don't all exist.
  NormaliseSprites();
  // _voice is read here once; changing it later neither adds nor removes the handler.
  if (_voice) EvtClick.Add({this, &QoBtns::OnClickSound});
  SetSkinStyle(_style);
  QoTextComp::InitSet();
}

void QoBtns::NormaliseSprites() {
  // Rounds the size up to whole styles: 5 sprites give (5 + 3) / 4 * 4 = 8, and an empty list
  // stays empty.
  const std::size_t length = (_lisSprite.size() + StatNums - 1) / StatNums * StatNums;
  _lisSprite.resize(length);
  // Runs forward so that a filled gap feeds the next: with only entry 4 set in style 1, entries 5
  // to 7 all become copies of it. Entry 0 has nothing before it and may stay empty.
  for (std::size_t i = 1; i < length; ++i) {
    if (!_lisSprite[i]) _lisSprite[i] = _lisSprite[i - 1];
  }
}

void QoBtns::SetSkinStyle(int style) {
  _style = style;
  engine::Button* button = _button.Get();
  if (button == nullptr) return;
  const auto at = [style](int state) { return static_cast<std::size_t>(style * StatNums + state); };
  const auto fits = [&](std::size_t size) {
    // Checking the last state covers all four: style 1 needs index 7, so at least 8 entries.
    // Colours aren't padded as sprites are, so 5 colours fail here for style 1.
    if (style >= 0 && at(StatNums - 1) < size) return true;
    engine::Log::Error("button '{}' has no skin style {} ({} entries)", gameObject().name(), style, size);
    return false;
  };
  switch (button->transition()) {
    case engine::Selectable::Transition::kSpriteSwap: {
      // An empty list means no skins were given, so the button keeps its look and no error is
      // logged.
      if (_lisSprite.empty() || !fits(_lisSprite.size())) return;
      if (auto* image = dynamic_cast<engine::Image*>(_image.Get())) image->SetSprite(_lisSprite[at(0)]);
      engine::Selectable::SpriteState sprites;
      sprites.highlighted = _lisSprite[at(1)];
      sprites.pressed = _lisSprite[at(2)];
      sprites.selected = _lisSprite[at(1)];
      sprites.disabled = _lisSprite[at(3)];
      button->SetSpriteState(sprites);
      break;
    }
    case engine::Selectable::Transition::kColorTint: {
      if (_lisColors.empty() || !fits(_lisColors.size())) return;
      // Starts from the button's present block, so settings not assigned below carry over.
      engine::Selectable::ColorBlock colors = button->colors();
      colors.normal = _lisColors[at(0)];
      colors.highlighted = _lisColors[at(1)];
      colors.pressed = _lisColors[at(2)];
      colors.selected = _lisColors[at(1)];
      colors.disabled = _lisColors[at(3)];
      // No fade, so tints change at once, as sprite swaps do.
      colors.fade_duration = 0;
      button->SetColors(colors);
      break;
    }
    case engine::Selectable::Transition::kNone:
      break;
  }
}

bool QoBtns::mouseEnabled() const {
  engine::Button* button = _button.Get();
  // Looks only at the button's own flag, so it can be true while a canvas group blocks clicks;
  // OnPointerClick makes the wider check. Without a Button it is also true.
  return button == nullptr || button->interactable();
}

void QoBtns::mouseEnabled(bool value) {
  if (engine::Button* button = _button.Get()) button->SetInteractable(value);
}

bool QoBtns::mouseThrough() const {
  engine::Graphic* image = _image.Get();
  return image != nullptr && !image->raycastTarget();
}

void QoBtns::mouseThrough(bool value) {
  // Inverted, because a graphic that is no raycast target is what lets the click reach things
  // behind it.
  if (engine::Graphic* image = _image.Get()) image->SetRaycastTarget(!value);
}

void QoBtns::OnPointerClick(const engine::PointerEventData& event) {
  (void)event;
  engine::Button* button = _button.Get();
  // An object without a Button has no flag of its own, so its canvas groups alone decide.
  bool interactable =
      button != nullptr ? button->IsInteractable() : engine::CanvasGroup::InteractableFor(gameObject());
  if (!interactable) return;
  EvtClick.Invoke(this);
}

// The engine:: prefix is needed, since a plain Destroy would name this method.
void QoBtns::Destroy() { engine::Destroy(&gameObject()); }

void QoBtns::OnClickSound(QoBtns* btn) {
  (void)btn;
  // Without a sound module (a bare test scene) buttons are silent.
  if (auto* sound = ::com::qoro::core::QoSoundCtrl::Ins())
    sound->OnEventSound(::com::qoro::core::QoSoundCtrl::CLICK);
}

}  // namespace qoro::compui
