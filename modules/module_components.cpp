/*
 * Gathers the component types of the screen modules into one registry, through a single function
 * that is handed the registry and keeps no state of its own. Most types are registered one by one;
 * two groups are left to helpers in their own folders.
 */
#include "modules/module_components.h"

#include "engine/assets/component_registry.h"
#include "modules/fight/core/collect.h"
#include "modules/fight/core/factory.h"
#include "modules/fight/core/skin_ctrl.h"
#include "modules/fight/fight_core_view.h"
#include "modules/fight/fight_guide_view.h"
#include "modules/fight/fight_ui_view.h"
#include "modules/fight/main/elim_effc.h"
#include "modules/fight/main/fight_main_components.h"
#include "modules/fight/main/fly_star.h"
#include "modules/fight/time_destroy.h"
#include "modules/fight/tool_lesson_view.h"
#include "modules/loading/loading_ui_view.h"
#include "modules/mainui/alert.h"
#include "modules/mainui/info_window.h"
#include "modules/mainui/main_view.h"
#include "modules/mainui/power_window.h"
#include "modules/mainui/rank_item.h"
#include "modules/mainui/rank_window.h"
#include "modules/mainui/set_name_window.h"
#include "modules/mainui/set_window.h"
#include "modules/mainui/sign_skin_components.h"
#include "modules/sound/sound_view.h"

namespace modules {

// A new component type on a module's template needs its header above and a line here, unless one
// of the two group helpers already covers it.
void RegisterModuleComponents(engine::ComponentRegistry& registry) {
  // SoundView is registered directly, not through the sound folder's RegisterSoundComponents.
  registry.Register<sound::SoundView>();
  registry.Register<loading::LoadingUIView>();
  registry.Register<fight::FightCoreView>();
  registry.Register<Factory>();
  registry.Register<Collect>();
  registry.Register<fight::core::SkinCtrl>();
  registry.Register<fight::TimeDestroy>();
  // This helper does not stand for the whole fight/main folder as seen from here: FlyStar and
  // ElimEffc have their own lines below.
  fight::main::RegisterFightMainComponents(registry);
  registry.Register<fight::FightUIView>();
  registry.Register<fight::FightGuideView>();
  registry.Register<fight::ToolLessonView>();
  registry.Register<fight::main::FlyStar>();
  registry.Register<fight::main::ElimEffc>();
  registry.Register<mainui::MainView>();
  registry.Register<mainui::Alert>();
  registry.Register<mainui::PowerWindow>();
  registry.Register<mainui::SetWindow>();
  registry.Register<mainui::SetNameWindow>();
  registry.Register<mainui::InfoWindow>();
  registry.Register<mainui::RankWindow>();
  registry.Register<mainui::RankItem>();
  mainui::RegisterSignSkinComponents(registry);
}

}  // namespace modules
