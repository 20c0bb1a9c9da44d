/*
 * Hands the registry the component types that the home screen's templates are built from. Row and
 * tile types such as RankItem and SignWindowItem stand beside their windows because each is a
 * component of its own. A single call covers the whole module, so callers need none of the
 * individual headers.
 */
#include "modules/mainui/mainui_components.h"

#include "engine/assets/component_registry.h"
#include "modules/mainui/get_skin_window.h"
#include "modules/mainui/info_window.h"
#include "modules/mainui/main_view.h"
#include "modules/mainui/power_window.h"
#include "modules/mainui/rank_item.h"
#include "modules/mainui/rank_window.h"
#include "modules/mainui/set_name_window.h"
#include "modules/mainui/set_window.h"
#include "modules/mainui/sign_window.h"
#include "modules/mainui/sign_window_item.h"
#include "modules/mainui/skin_wind_item.h"
#include "modules/mainui/skin_window.h"

namespace modules::mainui {

void RegisterMainUIComponents(engine::ComponentRegistry& registry) {
  registry.Register<MainView>();
  registry.Register<PowerWindow>();
  registry.Register<SetWindow>();
  registry.Register<SetNameWindow>();
  registry.Register<InfoWindow>();
  registry.Register<RankWindow>();
  registry.Register<RankItem>();
  registry.Register<SignWindowItem>();
  registry.Register<SignWindow>();
  registry.Register<SkinWindItem>();
  registry.Register<SkinWindow>();
  registry.Register<GetSkinWindow>();
}

}  // namespace modules::mainui
