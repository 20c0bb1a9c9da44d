/*
 * Sells one shop offer for a video. OnBuys hands OfferVideo an ID, a payment and a follow-up; the
 * payment changes the saved data, while OnVideoOver only displays the result.
 */
#include "modules/common/shop_item.h"

#include <glm/vec2.hpp>

#include "bridge/admg.h"
#include "compui/qo_btns.h"
#include "engine/assets/component_registry.h"
#include "engine/core/game_object.h"
#include "framework/util/qo_hand_acti.h"
#include "gamedata/db.h"
#include "gamedata/saves.h"
#include "modules/common/get_tool_window.h"
#include "modules/common/open_window.h"
#include "modules/common/video_wind.h"

namespace modules::common {

void ShopItem::Describe(engine::ComponentType<ShopItem>& type) {
  type.Name("ShopItem").Field("_UUID", &ShopItem::_UUID).Field("_btnBuys", &ShopItem::_btnBuys);
}

void ShopItem::Awake() {
  if (auto* button = _btnBuys.Get()) button->EvtClick.Add({this, &ShopItem::OnBuys});
}

// The ID joins offer and current level: offer 3 at level 12 gives "sdbuy3_12". The payment
// captures the tool number by value and so does not depend on this item.
void ShopItem::OnBuys(qoro::compui::QoBtns* obj) {
  (void)obj;
  // The pack is one purchase: power and tools reach the saved data together.
  OfferVideo(runtime(), nullptr, *this,
             {"sdbuy" + std::to_string(_UUID) + "_" + LevsText(),
              [uuid = _UUID] {
                gamedata::DB::time->ChangePower(1);
                gamedata::DB::tool->Change(uuid, 2);
              }},
             {this, &ShopItem::OnVideoOver});
}

void ShopItem::OnVideoOver() {
  if (GetToolWindow* list = OpenWind<GetToolWindow>(runtime(), GetToolWindow::PATH)) {
    // These amounts are written separately from those in OnBuys, so a change to either must be
    // made in both.
    list->Show({{5, 1}, {static_cast<float>(_UUID), 2}}, false);
  }
}

}  // namespace modules::common
