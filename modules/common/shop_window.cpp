/*
 * Binds the shop's item list and puts the window on the popup layer; purchases run entirely in
 * ShopItem and do not pass through here.
 */
#include "modules/common/shop_window.h"

#include "engine/assets/component_registry.h"
#include "engine/core/game_object.h"
#include "modules/common/open_window.h"
#include "modules/common/shop_item.h"

namespace modules::common {

void ShopWindow::Describe(engine::ComponentType<ShopWindow>& type) {
  type.Name("ShopWindow").Inherit<QoWind>().Field("_lisItem", &ShopWindow::_lisItem);
}

void ShopWindow::Show() {
  if (CloseInert()) return;
  ShowOnPopup(*this);
}

}  // namespace modules::common
