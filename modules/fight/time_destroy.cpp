#include "modules/fight/time_destroy.h"

#include "engine/assets/component_registry.h"
#include "engine/core/game_object.h"
#include "framework/util/qo_hand_acti.h"
#include "framework/util/qo_time.h"

namespace modules::fight {

void TimeDestroy::Describe(engine::ComponentType<TimeDestroy>& type) {
  type.Name("TimeDestroy").Field("time", &TimeDestroy::time);
}

void TimeDestroy::Awake() {
  // Owned by this component: destroying the object early cancels the timer.
  qoro::util::QoTime::Ins().OnceTimer(
      time, qoro::util::QoHandActi<>::C(this, qoro::Bind(this, &TimeDestroy::DoDestroy)));
}

void TimeDestroy::DoDestroy() { engine::Destroy(&gameObject()); }

}  // namespace modules::fight
