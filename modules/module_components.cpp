#include "modules/module_components.h"

#include "engine/assets/component_registry.h"
#include "modules/mainui/sign_skin_components.h"
#include "modules/sound/sound_view.h"

namespace modules {

void RegisterModuleComponents(engine::ComponentRegistry& registry) {
  registry.Register<sound::SoundView>();
  mainui::RegisterSignSkinComponents(registry);
}

}  // namespace modules
