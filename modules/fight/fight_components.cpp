#include "modules/fight/main/fight_main_components.h"

#include "engine/assets/component_registry.h"
#include "modules/fight/main/aid_window.h"
#include "modules/fight/main/overflow_window.h"
#include "modules/fight/main/pause_window.h"
#include "modules/fight/main/peddle_window.h"
#include "modules/fight/main/restult_window.h"
#include "modules/fight/main/slot.h"
#include "modules/fight/main/time_over_window.h"
#include "modules/fight/main/tools.h"
#include "modules/fight/main/unlock_prev.h"
#include "modules/fight/main/unlock_window.h"

namespace modules::fight::main {

void RegisterFightMainComponents(engine::ComponentRegistry& registry) {
  registry.Register<Slot>();
  registry.Register<UnlockPrev>();
  registry.Register<RestultWindow>();
  registry.Register<UnlockWindow>();
  registry.Register<OverflowWindow>();
  registry.Register<TimeOverWindow>();
  registry.Register<PeddleWindow>();
  registry.Register<AidWindow>();
  registry.Register<PauseWindow>();
  registry.Register<ToolTips>();
  registry.Register<ToolBack>();
  registry.Register<ToolSnow>();
  registry.Register<ToolReLy>();
}

}  // namespace modules::fight::main
