#include "modules/module_components.h"

#include "engine/assets/component_registry.h"
#include "modules/fight/fight_guide_view.h"
#include "modules/fight/fight_ui_view.h"
#include "modules/fight/main/elim_effc.h"
#include "modules/fight/main/fight_main_components.h"
#include "modules/fight/main/fly_star.h"
#include "modules/sound/sound_view.h"

namespace modules {

void RegisterModuleComponents(engine::ComponentRegistry& registry) {
  registry.Register<sound::SoundView>();
  registry.Register<fight::FightUIView>();
  registry.Register<fight::FightGuideView>();
  registry.Register<fight::main::FlyStar>();
  registry.Register<fight::main::ElimEffc>();
  fight::main::RegisterFightMainComponents(registry);
}

}  // namespace modules
