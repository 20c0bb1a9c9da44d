#include "modules/fight/main/time_over_window.h"

#include "bridge/admg.h"
#include "compui/qo_btns.h"
#include "engine/assets/component_registry.h"
#include "engine/core/game_object.h"
#include "framework/game.h"
#include "framework/notf.h"
#include "modules/common/open_window.h"

namespace modules::fight::main {

void TimeOverWindow::Describe(engine::ComponentType<TimeOverWindow>& type) {
  type.Name("TimeOverWindow").Inherit<QoWind>().Field("_btnADAD", &TimeOverWindow::_btnADAD);
}

void TimeOverWindow::InitSet() {
  if (auto* button = _btnADAD.Get()) button->EvtClick.Add({this, &TimeOverWindow::OnADAD});
  QoWind::InitSet();
}

void TimeOverWindow::Show() {
  common::ShowOnPopup(*this);
  _isTrue = false;
}

void TimeOverWindow::OnADAD(qoro::compui::QoBtns* obj) {
  (void)obj;
  ADMG::Ins().ShowVideos(qoro::Bind(this, &TimeOverWindow::OnVideoOver));
}

void TimeOverWindow::OnVideoOver() {
  if (closing()) return;
  ADMG::Ins().Analyse("yxyc" + common::LevsText(), "key", "value");
  _isTrue = true;
  HideType(0);
}

void TimeOverWindow::OnHideOver() {
  Game::Ins()->Send(_isTrue ? mvc::Notf::TIME_OVER_Y : mvc::Notf::TIME_OVER_N);
  QoWind::OnHideOver();
  engine::Destroy(&gameObject());
}

}  // namespace modules::fight::main
