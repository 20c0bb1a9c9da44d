#pragma once

#include "compui/comp_event.h"
#include "compui/qo_node_ui.h"
#include "engine/core/ref.h"
#include "engine/events/pointer_handlers.h"

namespace engine {
template <class T>
class ComponentType;
class Image;
class Text;
}  // namespace engine

namespace modules::mainui {

// One skin of the skin window: its picture, the lock overlay (child "imgMask") while the
// skin is not owned, the "in use" mark (child "imgMark") on the skin in use, and an optional
// state label (child "txtStat"). A click on an owned skin puts it in use; on a locked one it
// asks for the purchase window.
class SkinWindItem : public qoro::compui::QoNodeUI, public engine::IPointerClickHandler {
 public:
  // Template fields: "UUID" (the skin, 1 to 6).
  static void Describe(engine::ComponentType<SkinWindItem>& type);

  bool Select() const { return _select; }
  // Redraws the tile as owned or locked; true on an owned skin also puts it in use (saved,
  // "CHANGE_SKIN" sent).
  void Select(bool value);

  void OnPointerClick(const engine::PointerEventData& event) override;

  bool locked() const;
  bool marked() const;

  // Raised with the tile when an owned tile is clicked.
  qoro::compui::CompEvent<SkinWindItem*> EvtClick;

  int UUID = 0;

 protected:
  void Awake() override;

 private:
  void DrawStat(const char* key);

  engine::Ref<engine::Image> _imgMark;
  engine::Ref<engine::Image> _imgMask;
  engine::Ref<engine::Text> _txtStat;
  bool _select = false;
};

}  // namespace modules::mainui
