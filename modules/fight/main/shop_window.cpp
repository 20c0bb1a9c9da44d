/*
 * Shows the shop as a popup unless CloseInert stops it first. When hiding ends the window's own
 * object is destroyed, so nothing may keep using it afterwards.
 */
#include "modules/fight/main/shop_window.h"

#include "engine/assets/component_registry.h"
#include "engine/core/game_object.h"
#include "modules/fight/main/shop_item.h"
#include "modules/fight/main/wind_open.h"

namespace modules::fight::main {

void ShopWindow::Describe(engine::ComponentType<ShopWindow>& type) {
  type.Name("ShopWindow").Inherit<QoWind>().Field("_lisItem", &ShopWindow::_lisItem);
}

void ShopWindow::Show() {
  if (CloseInert()) return;
  ShowOnPopup(*this);
}

void ShopWindow::OnHideOver() { engine::Destroy(&gameObject()); }

}  // namespace modules::fight::main
