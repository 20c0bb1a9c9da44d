/*
 * Turns pointer events, selection and interactability into one state and shows it on the target
 * graphic as a tint or an override sprite. Handlers and setters change a flag or setting and call
 * Refresh, which derives the state through currentState and passes it to ApplyState only when it
 * differs from the one last shown. Tints then fade over the following Update calls, while sprites
 * switch at once. Selection needs Awake to have run, since that fetches the UI system holding the
 * selected object.
 */
#include "engine/ui/selectable.h"

#include <algorithm>

#include "engine/assets/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"

namespace engine {

void Selectable::Describe(ComponentType<Selectable>& type) {
  type.Name("Selectable")
      .Field("interactable", &Selectable::interactable_)
      .Field("transition", &Selectable::transition_)
      .Field("colors", &Selectable::colors_)
      .Field("spriteState", &Selectable::sprite_state_)
      .Field("targetGraphic", &Selectable::target_graphic_);
}

void Selectable::Awake() {
  ui_ = &runtime().Get<UiSystem>();
  // Fills only an empty target, so a graphic assigned before Awake is kept.
  if (!target_graphic_) target_graphic_ = GetComponent<Graphic>();
}

void Selectable::OnEnable() { Refresh(true); }

void Selectable::OnDisable() {
  // A flag left set here would bring the control back highlighted or pressed when it is enabled
  // again.
  pointer_inside_ = false;
  pointer_down_ = false;
  if (isSelected()) ui_->SetSelected(nullptr);
  // Leave the target looking normal, as a disabled object's graphic is not left tinted.
  if (Graphic* g = target_graphic_.Get()) {
    if (transition_ == Transition::kColorTint) g->SetStateTint(Color::White());
  }
  if (Image* img = image(); img != nullptr && transition_ == Transition::kSpriteSwap)
    img->SetOverrideSprite(nullptr);
  shown_ = false;
}

void Selectable::SetInteractable(bool interactable) {
  if (interactable_ == interactable) return;
  interactable_ = interactable;
  // The flag is already cleared, so a refresh run from OnDeselect resolves to disabled.
  if (!interactable && isSelected()) ui_->SetSelected(nullptr);
  Refresh(false);
}

bool Selectable::IsInteractable() const {
  return interactable_ && CanvasGroup::InteractableFor(gameObject());
}

void Selectable::SetTransition(Transition transition) {
  // Both effects are undone whatever the old transition was, because the new one does not clear
  // them: going from sprite swap to tint would otherwise leave the override sprite in place.
  if (Graphic* g = target_graphic_.Get()) g->SetStateTint(Color::White());
  if (Image* img = image()) img->SetOverrideSprite(nullptr);
  transition_ = transition;
  shown_ = false;
  Refresh(true);
}

void Selectable::SetColors(const ColorBlock& colors) {
  colors_ = colors;
  // The state itself has not changed, so without this Refresh would return early and keep the old
  // colours.
  shown_ = false;
  Refresh(true);
}

void Selectable::SetSpriteState(const SpriteState& sprites) {
  sprite_state_ = sprites;
  shown_ = false;
  Refresh(true);
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
  if (Graphic* before = target_graphic_.Get(); before != nullptr && before != graphic) {
    before->SetStateTint(Color::White());
    if (auto* img = dynamic_cast<Image*>(before)) img->SetOverrideSprite(nullptr);
  }
  target_graphic_ = graphic;
  shown_ = false;
  Refresh(true);
}

Image* Selectable::image() const { return dynamic_cast<Image*>(target_graphic_.Get()); }

bool Selectable::isSelected() const { return ui_ != nullptr && ui_->selected() == this; }

void Selectable::Select() {
  if (ui_ != nullptr && isActiveAndEnabled()) ui_->SetSelected(this);
}

Selectable::State Selectable::currentState() const {
  // The order of the tests is the priority. After a click with the pointer still inside, both
  // selected and inside hold, and the result is kSelected.
  if (!IsInteractable()) return State::kDisabled;
  if (pointer_down_) return State::kPressed;
  if (isSelected()) return State::kSelected;
  if (pointer_inside_) return State::kHighlighted;
  return State::kNormal;
}

void Selectable::OnPointerEnter(const PointerEventData&) {
  pointer_inside_ = true;
  Refresh(false);
}

void Selectable::OnPointerExit(const PointerEventData&) {
  pointer_inside_ = false;
  Refresh(false);
}

void Selectable::OnPointerDown(const PointerEventData& event) {
  if (!IsInteractable() || event.button != PointerButton::kPrimary) return;
  Select();
  pointer_down_ = true;
  Refresh(false);
}

void Selectable::OnPointerUp(const PointerEventData&) {
  // Not gated on interactability as the press is, so a control disabled while held still drops its
  // pressed flag.
  pointer_down_ = false;
  Refresh(false);
}

void Selectable::Refresh(bool instant) {
  if (!isActiveAndEnabled()) return;
  State state = currentState();
  // LateUpdate calls this each frame; applying an unchanged state would reset fade_elapsed_ every
  // time and the fade would not finish.
  if (shown_ && state == shown_state_) return;
  ApplyState(state, instant || !shown_);
  shown_ = true;
  shown_state_ = state;
}

void Selectable::ApplyState(State state, bool instant) {
  Graphic* graphic = target_graphic_.Get();
  if (graphic == nullptr) return;
  if (transition_ == Transition::kColorTint) {
    Color target = colors_.normal;
    switch (state) {
      case State::kNormal:
        target = colors_.normal;
        break;
      case State::kHighlighted:
        target = colors_.highlighted;
        break;
      case State::kPressed:
        target = colors_.pressed;
        break;
      case State::kSelected:
        target = colors_.selected;
        break;
      case State::kDisabled:
        target = colors_.disabled;
        break;
    }
    float m = colors_.color_multiplier;
    // The multiplier also scales alpha, and each channel is capped at 1: a disabled alpha of 0.5
    // with multiplier 2 becomes fully opaque.
    target = {std::min(1.0f, target.r * m), std::min(1.0f, target.g * m), std::min(1.0f, target.b * m),
              std::min(1.0f, target.a * m)};
    // Starting from the tint now on the graphic lets a change in mid-fade continue without a jump.
    tint_from_ = graphic->stateTint();
    tint_to_ = target;
    fade_elapsed_ = 0;
    fade_length_ = instant ? 0.0f : colors_.fade_duration;
    if (fade_length_ <= 0) graphic->SetStateTint(target);
  } else if (transition_ == Transition::kSpriteSwap) {
    Image* img = image();
    if (img == nullptr) return;
    std::shared_ptr<Sprite> sprite;
    switch (state) {
      case State::kNormal:
        // The sprite stays null, which removes the override.
        break;
      case State::kHighlighted:
        sprite = sprite_state_.highlighted;
        break;
      case State::kPressed:
        sprite = sprite_state_.pressed;
        break;
      case State::kSelected:
        sprite = sprite_state_.selected;
        break;
      case State::kDisabled:
        sprite = sprite_state_.disabled;
        break;
    }
    img->SetOverrideSprite(std::move(sprite));
  }
}

void Selectable::Update() {
  // A positive fade_length_ doubles as the sign that a fade is running. With a length of 0.1 s,
  // 0.05 s elapsed gives t = 0.5, halfway between the two tints.
  if (fade_length_ <= 0 || transition_ != Transition::kColorTint) return;
  Graphic* graphic = target_graphic_.Get();
  if (graphic == nullptr) return;
  fade_elapsed_ += Time::deltaTime();
  float t = std::min(1.0f, fade_elapsed_ / fade_length_);
  graphic->SetStateTint(Color::Lerp(tint_from_, tint_to_, t));
  if (t >= 1) fade_length_ = 0;
}

}  // namespace engine
