/*
 * Gives a pack of one point of power and two of a tool for a watched video. The click hands over
 * two steps: a payment that writes the saved data, and a follow-up that lists what was earned.
 */
#include "modules/fight/main/shop_item.h"

#include <glm/vec2.hpp>

#include "bridge/admg.h"
#include "compui/qo_btns.h"
#include "engine/assets/component_registry.h"
#include "engine/core/game_object.h"
#include "framework/util/qo_hand_acti.h"
#include "gamedata/db.h"
#include "gamedata/saves.h"
#include "modules/fight/main/get_tool_window.h"
#include "modules/fight/main/wind_open.h"

namespace modules::fight::main {

void ShopItem::Describe(engine::ComponentType<ShopItem>& type) {
  type.Name("ShopItem").Field("_UUID", &ShopItem::_UUID).Field("_btnBuys", &ShopItem::_btnBuys);
}

void ShopItem::Awake() {
  if (auto* button = _btnBuys.Get()) button->EvtClick.Add({this, &ShopItem::OnBuys});
}

void ShopItem::OnBuys(qoro::compui::QoBtns* obj) {
  (void)obj;
  // The payment copies the id and does not capture `this`, so it needs no living item; the
  // follow-up uses the item and is tied to its object.
  ADMG::Ins().ShowVideos(
      {[uuid = _UUID] {
         ADMG::Ins().Analyse("sdbuy" + std::to_string(uuid) + "_" + LevsText(), "key", "value");
         // The pack is one purchase: power and tools reach the saved data together.
         engine::KeyValueStore::Group saves = gamedata::Saves::Together();
         gamedata::DB::time->ChangePower(1);
         gamedata::DB::tool->Change(uuid, 2);
       },
       qoro::util::QoHandActi<>::C(&gameObject(), qoro::Bind(this, &ShopItem::OnVideoOver))});
}

void ShopItem::OnVideoOver() {
  if (GetToolWindow* list = OpenWind<GetToolWindow>(GetToolWindow::PATH)) {
    // These amounts, 1 and 2, repeat those paid in OnBuys; change both together.
    list->Show({{5, 1}, {static_cast<float>(_UUID), 2}}, false);
  }
}

}  // namespace modules::fight::main
