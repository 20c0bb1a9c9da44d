/*
 * Registers the four shared windows together with ShopItem, the shop's offer component. A new
 * shared component needs its own Register line here.
 */
#include "modules/common/common_components.h"

#include "engine/assets/component_registry.h"
#include "modules/common/alert.h"
#include "modules/common/award_window.h"
#include "modules/common/get_tool_window.h"
#include "modules/common/shop_item.h"
#include "modules/common/shop_window.h"

namespace modules::common {

void RegisterCommonComponents(engine::ComponentRegistry& registry) {
  registry.Register<ShopItem>();
  registry.Register<AwardWindow>();
  registry.Register<GetToolWindow>();
  registry.Register<ShopWindow>();
  registry.Register<Alert>();
}

}  // namespace modules::common
