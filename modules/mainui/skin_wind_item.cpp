/*
 * Draws one skin tile from the saved ownership and handles clicks on it. Selecting an owned tile
 * also makes it the skin in use, whereas a locked one can merely be redrawn. The tile knows
 * nothing of its neighbours: its click event lets the skin window clear the previous one.
 */
#include "modules/mainui/skin_wind_item.h"

#include "config/lang/qo_lang.h"
#include "engine/assets/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "framework/game.h"
#include "framework/notf.h"
#include "gamedata/db.h"

namespace modules::mainui {

using gamedata::DB;

void SkinWindItem::Describe(engine::ComponentType<SkinWindItem>& type) {
  type.Name("SkinWindItem").Field("UUID", &SkinWindItem::UUID);
}

// Each child is optional: a missing one leaves its reference empty, and the drawing code skips it.
void SkinWindItem::Awake() {
  const auto image = [&](const char* name) -> engine::Image* {
    engine::GameObject* child = gameObject().FindChild(name);
    return child != nullptr ? child->GetComponent<engine::Image>() : nullptr;
  };
  _imgMark = image("imgMark");
  _imgMask = image("imgMask");
  if (engine::GameObject* stat = gameObject().FindChild("txtStat")) _txtStat = stat->GetComponent<engine::Text>();
}

void SkinWindItem::Select(bool value) {
  // Kept for a locked skin too, because the skin window passes this value back in to redraw the
  // tile after a purchase.
  _select = value;
  const auto show = [](const engine::Ref<engine::Image>& image, bool shown) {
    if (engine::Image* found = image.Get()) found->gameObject().SetActive(shown);
  };
  if (DB::skin->Check(UUID)) {
    show(_imgMask, false);
    show(_imgMark, value);
    DrawStat(value ? "BtnInUse" : "BtnOwned");
    // Done for true alone, so clearing the previous tile with Select(false) cannot change the skin
    // in use.
    if (value) DB::skin->ChangSkin(UUID);
  } else {
    show(_imgMask, true);
    show(_imgMark, false);
    DrawStat("LabLocked");
  }
}

void SkinWindItem::DrawStat(const char* key) {
  if (engine::Text* stat = _txtStat.Get()) stat->SetText(qoro::lang::QoLang::Get(key));
}

// Reads the visible overlay, not the ownership data; without an overlay child the answer is false.
bool SkinWindItem::locked() const {
  const engine::Image* mask = _imgMask.Get();
  return mask != nullptr && mask->gameObject().activeSelf();
}

bool SkinWindItem::marked() const {
  const engine::Image* mark = _imgMark.Get();
  return mark != nullptr && mark->gameObject().activeSelf();
}

void SkinWindItem::OnPointerClick(const engine::PointerEventData& event) {
  (void)event;
  // Not while the window fades in or out.
  if (!engine::CanvasGroup::InteractableFor(gameObject())) return;
  if (DB::skin->Check(UUID)) {
    // The new skin is in use before the event goes out, so listeners have just the old tile left
    // to redraw.
    Select(true);
    EvtClick.Invoke(this);
  } else {
    Game::Ins()->Send(mvc::Notf::SHOW_GETS_SKIN, UUID);
  }
}

}  // namespace modules::mainui
