#pragma once

#include <memory>
#include <vector>

#include "compui/comp_event.h"
#include "compui/qo_text_comp.h"
#include "engine/assets/sprite.h"
#include "engine/core/color.h"
#include "engine/events/pointer_handlers.h"

namespace engine {
class Button;
class Graphic;
}  // namespace engine

namespace qoro::compui {

// A button with per-state skins grouped in numbered styles, a click event and a click
// sound. Style s uses entries 4s to 4s+3 of the skin lists: normal, highlighted, pressed,
// disabled (the highlighted entry also skins the selected state). The object carries the
// engine's Button (states, interactable flag) and an image.
class QoBtns : public QoTextComp, public engine::IPointerClickHandler {
 public:
  static constexpr int StatNums = 4;

  // Template fields: those of QoTextComp and "_lisColors", "_lisSprite", "_voice", "_style".
  static void Describe(engine::ComponentType<QoBtns>& type);

  // Shows style `style` through the button's transition (sprite swap or colour tint).
  void SetSkinStyle(int style);

  // The button's own interactable flag.
  bool mouseEnabled() const;
  void mouseEnabled(bool value);
  // True lets clicks pass through the button's graphic to what lies behind.
  bool mouseThrough() const;
  void mouseThrough(bool value);

  // Raises EvtClick while the button and every enclosing canvas group allow interaction.
  void OnPointerClick(const engine::PointerEventData& event) override;
  // Destroys the button's object.
  void Destroy() override;

  CompEvent<QoBtns*> EvtClick;

  std::vector<engine::Color> _lisColors;
  std::vector<std::shared_ptr<engine::Sprite>> _lisSprite;
  // Plays the click sound on every click.
  bool _voice = true;
  int _style = 0;

 protected:
  void InitGet() override;
  void InitSet() override;

  engine::Ref<engine::Graphic> _image;
  engine::Ref<engine::Button> _button;

 private:
  // Raises the list to a multiple of four and fills each empty entry from the one before.
  void NormaliseSprites();
  void OnClickSound(QoBtns* btn);
};

}  // namespace qoro::compui
