#include "modules/fight/main/time_over_window.h"

#include "bridge/admg.h"
#include "compui/qo_btns.h"
#include "engine/assets/component_registry.h"
#include "engine/core/game_object.h"
#include "framework/game.h"
#include "framework/notf.h"
#include "framework/util/qo_hand_acti.h"
#include "modules/common/open_window.h"

namespace modules::fight::main {

void TimeOverWindow::Describe(engine::ComponentType<TimeOverWindow>& type) {
  type.Name("TimeOverWindow").Inherit<QoWind>().Field("_btnADAD", &TimeOverWindow::_btnADAD);
}

void TimeOverWindow::InitSet() {
  OfferOn(_btnADAD.Get());
  QoWind::InitSet();
}

void TimeOverWindow::Show() {
  if (CloseInert()) return;
  common::ShowOnPopup(*this);
  _isTrue = false;
}

void TimeOverWindow::OnHideOver() {
  Game::Ins()->Send(_isTrue ? mvc::Notf::TIME_OVER_Y : mvc::Notf::TIME_OVER_N);
  VideoWind::OnHideOver();
}

}  // namespace modules::fight::main
