#include "modules/module_components.h"

#include "modules/common/common_components.h"
#include "modules/fight/fight_components.h"
#include "modules/loading/loading.h"
#include "modules/mainui/mainui_components.h"
#include "modules/sound/sound.h"

namespace modules {

void RegisterModuleComponents(engine::ComponentRegistry& registry) {
  sound::RegisterSoundComponents(registry);
  loading::RegisterLoadingComponents(registry);
  common::RegisterCommonComponents(registry);
  fight::RegisterFightComponents(registry);
  mainui::RegisterMainUIComponents(registry);
}

}  // namespace modules
