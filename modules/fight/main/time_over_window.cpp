/*
 * Binds the video button to its template field; the answer and its sending come from the base
 * class.
 */
#include "modules/fight/main/time_over_window.h"

#include "compui/qo_btns.h"
#include "engine/assets/component_registry.h"

namespace modules::fight::main {

void TimeOverWindow::Describe(engine::ComponentType<TimeOverWindow>& type) {
  type.Name("TimeOverWindow").Inherit<QoWind>().Field("_btnADAD", &TimeOverWindow::_btnADAD);
}

}  // namespace modules::fight::main
