/*
 * Hands the component classes of the play module, from the field and its parts to the HUD, the
 * guides and the windows, to the engine's registry in one call, with no state kept and no
 * condition on any of them.
 */
#include "modules/fight/fight_components.h"

#include "engine/assets/component_registry.h"
#include "modules/fight/core/collect.h"
#include "modules/fight/core/factory.h"
#include "modules/fight/core/skin_ctrl.h"
#include "modules/fight/core/tray.h"
#include "modules/fight/fight_core_view.h"
#include "modules/fight/fight_guide_view.h"
#include "modules/fight/fight_ui_view.h"
#include "modules/fight/main/aid_window.h"
#include "modules/fight/main/elim_effc.h"
#include "modules/fight/main/fly_star.h"
#include "modules/fight/main/overflow_window.h"
#include "modules/fight/main/pause_window.h"
#include "modules/fight/main/peddle_window.h"
#include "modules/fight/main/restult_window.h"
#include "modules/fight/main/slot.h"
#include "modules/fight/main/time_over_window.h"
#include "modules/fight/main/tools.h"
#include "modules/fight/main/unlock_prev.h"
#include "modules/fight/main/unlock_window.h"
#include "modules/fight/time_destroy.h"
#include "modules/fight/tool_lesson_view.h"

namespace modules::fight {

// The classes are named here as template arguments, so their full definitions are needed at this
// point and their headers are included above. The header only forward declares the registry, which
// spares callers those includes. A new component class needs its include and its own line here.
void RegisterFightComponents(engine::ComponentRegistry& registry) {
  registry.Register<FightCoreView>();
  // Factory and Collect live in the global namespace, unlike their neighbours from core and main;
  // the leading :: says so.
  registry.Register<::Factory>();
  registry.Register<::Collect>();
  registry.Register<core::SkinCtrl>();
  registry.Register<core::Tray>();
  registry.Register<TimeDestroy>();
  registry.Register<main::Slot>();
  registry.Register<main::UnlockPrev>();
  registry.Register<main::RestultWindow>();
  registry.Register<main::UnlockWindow>();
  registry.Register<main::OverflowWindow>();
  registry.Register<main::TimeOverWindow>();
  registry.Register<main::PeddleWindow>();
  registry.Register<main::AidWindow>();
  registry.Register<main::PauseWindow>();
  registry.Register<main::ToolTips>();
  registry.Register<main::ToolBack>();
  registry.Register<main::ToolSnow>();
  registry.Register<main::ToolReLy>();
  registry.Register<FightUIView>();
  registry.Register<FightGuideView>();
  registry.Register<ToolLessonView>();
  registry.Register<main::FlyStar>();
  registry.Register<main::ElimEffc>();
}

}  // namespace modules::fight
