#include "modules/fight/main/time_over_window.h"

#include "bridge/admg.h"
#include "compui/qo_btns.h"
#include "engine/assets/component_registry.h"
#include "engine/core/game_object.h"
#include "framework/game.h"
#include "framework/notf.h"
#include "framework/util/qo_hand_acti.h"
#include "modules/fight/main/wind_open.h"

namespace modules::fight::main {

void TimeOverWindow::Describe(engine::ComponentType<TimeOverWindow>& type) {
  type.Name("TimeOverWindow").Inherit<QoWind>().Field("_btnADAD", &TimeOverWindow::_btnADAD);
}

void TimeOverWindow::InitSet() {
  if (auto* button = _btnADAD.Get()) button->EvtClick.Add({this, &TimeOverWindow::OnADAD});
  QoWind::InitSet();
}

void TimeOverWindow::Show() {
  if (CloseInert()) return;
  ShowOnPopup(*this);
  _isTrue = false;
}

void TimeOverWindow::OnADAD(qoro::compui::QoBtns* obj) {
  (void)obj;
  // The rescue is due as soon as the video was watched, even if the player closes the window
  // in the second before it shows; a window already closing has nothing left to rescue.
  ADMG::Ins().ShowVideos({[self = engine::Ref<TimeOverWindow>(this)] {
                            if (!self || self->closing()) return;
                            ADMG::Ins().Analyse("yxyc" + LevsText(), "key", "value");
                            self->_isTrue = true;
                          },
                          qoro::util::QoHandActi<>::C(this, qoro::Bind(this, &TimeOverWindow::OnVideoOver))});
}

void TimeOverWindow::OnVideoOver() {
  if (!closing()) HideType(0);
}

void TimeOverWindow::OnHideOver() {
  Game::Ins()->Send(_isTrue ? mvc::Notf::TIME_OVER_Y : mvc::Notf::TIME_OVER_N);
  QoWind::OnHideOver();
  engine::Destroy(&gameObject());
}

}  // namespace modules::fight::main
