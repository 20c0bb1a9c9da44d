#include "modules/mainui/sign_skin_components.h"

#include "engine/assets/component_registry.h"
#include "modules/mainui/get_skin_window.h"
#include "modules/mainui/sign_window.h"
#include "modules/mainui/sign_window_item.h"
#include "modules/mainui/skin_wind_item.h"
#include "modules/mainui/skin_window.h"

namespace modules::mainui {

void RegisterSignSkinComponents(engine::ComponentRegistry& registry) {
  registry.Register<SignWindowItem>();
  registry.Register<SignWindow>();
  registry.Register<SkinWindItem>();
  registry.Register<SkinWindow>();
  registry.Register<GetSkinWindow>();
}

}  // namespace modules::mainui
