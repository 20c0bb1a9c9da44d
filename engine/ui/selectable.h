#pragma once

#include <memory>

#include "engine/assets/sprite.h"
#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/events/pointer_handlers.h"

namespace engine {

template <class T>
class ComponentType;

class Graphic;
class Image;
class UiSystem;

// Base of the UI controls a pointer operates. Shows its state on a target graphic (by
// default the graphic on its own object): tinting its colour, or swapping its sprite.
// Disabled wins over everything; then pressed (pointer held down on it), selected (it was
// the last thing pressed), highlighted (pointer over it), normal.
class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
 public:
  static void Describe(ComponentType<Selectable>& type);

  enum class Transition { kNone, kColorTint, kSpriteSwap };
  enum class State { kNormal, kHighlighted, kPressed, kSelected, kDisabled };

  struct ColorBlock {
    Color normal = Color::White();
    Color highlighted = Color::Hex(0xF5F5F5);
    Color pressed = Color::Hex(0xC8C8C8);
    Color selected = Color::Hex(0xF5F5F5);
    Color disabled = Color::Hex(0xC8C8C8, 0.5f);
    float color_multiplier = 1;
    float fade_duration = 0.1f;  // seconds; 0 switches at once
  };
  // Sprites per state; an empty one shows the image's own sprite. Normal is the image's sprite.
  struct SpriteState {
    std::shared_ptr<Sprite> highlighted;
    std::shared_ptr<Sprite> pressed;
    std::shared_ptr<Sprite> selected;
    std::shared_ptr<Sprite> disabled;
  };

  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  // Its own flag and every enclosing canvas group allow interaction.
  bool IsInteractable() const;

  Transition transition() const { return transition_; }
  void SetTransition(Transition transition);
  const ColorBlock& colors() const { return colors_; }
  void SetColors(const ColorBlock& colors);
  const SpriteState& spriteState() const { return sprite_state_; }
  void SetSpriteState(const SpriteState& sprites);
  Graphic* targetGraphic() const { return target_graphic_.Get(); }
  void SetTargetGraphic(Graphic* graphic);
  // The target graphic when it is an image.
  Image* image() const;

  State currentState() const;
  // Makes this the UI's selected selectable.
  void Select();
  bool isSelected() const;

  void OnPointerEnter(const PointerEventData& event) override;
  void OnPointerExit(const PointerEventData& event) override;
  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;

 protected:
  friend class UiSystem;

  // Selection hooks, called by the UI system.
  virtual void OnSelect() { Refresh(false); }
  virtual void OnDeselect() { Refresh(false); }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  // Catches changes the selectable is not told about (an enclosing canvas group).
  void LateUpdate() override { Refresh(false); }

  // Shows the current state, at once or with the colour fade.
  void Refresh(bool instant);
  UiSystem* ui() const { return ui_; }

  bool interactable_ = true;
  Transition transition_ = Transition::kColorTint;
  ColorBlock colors_;
  SpriteState sprite_state_;
  Ref<Graphic> target_graphic_;

 private:
  void ApplyState(State state, bool instant);

  UiSystem* ui_ = nullptr;
  bool pointer_inside_ = false;
  bool pointer_down_ = false;
  bool shown_ = false;
  State shown_state_ = State::kNormal;
  Color tint_from_ = Color::White();
  Color tint_to_ = Color::White();
  float fade_elapsed_ = 0;
  float fade_length_ = 0;
};

}  // namespace engine
