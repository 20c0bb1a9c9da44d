#include "modules/module_components.h"

#include "engine/assets/component_registry.h"
#include "modules/fight/main/fight_main_components.h"
#include "modules/sound/sound_view.h"

namespace modules {

void RegisterModuleComponents(engine::ComponentRegistry& registry) {
  registry.Register<sound::SoundView>();
  fight::main::RegisterFightMainComponents(registry);
}

}  // namespace modules
