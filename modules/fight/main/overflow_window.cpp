#include "modules/fight/main/overflow_window.h"

#include "bridge/admg.h"
#include "compui/qo_btns.h"
#include "engine/assets/component_registry.h"
#include "engine/core/game_object.h"
#include "framework/game.h"
#include "framework/notf.h"
#include "framework/util/qo_hand_acti.h"
#include "modules/fight/main/wind_open.h"

namespace modules::fight::main {

void OverflowWindow::Describe(engine::ComponentType<OverflowWindow>& type) {
  type.Name("OverflowWindow")
      .Inherit<QoWind>()
      .Field("_btnSure", &OverflowWindow::_btnSure)
      .Field("_btnGoon", &OverflowWindow::_btnGoon);
}

void OverflowWindow::InitSet() {
  if (auto* button = _btnSure.Get()) button->EvtClick.Add({this, &OverflowWindow::Hide});
  if (auto* button = _btnGoon.Get()) button->EvtClick.Add({this, &OverflowWindow::OnGoon});
  hideType = HIDE_LIMIT_BACK | HIDE_LIMIT_MASK;
  QoWind::InitSet();
}

void OverflowWindow::Show() {
  if (CloseInert()) return;
  ShowOnPopup(*this);
  ADMG::Ins().ShowInsert();
  _isTrue = false;
}

void OverflowWindow::Hide(qoro::compui::QoBtns* evt) {
  (void)evt;
  HideType(0);
}

void OverflowWindow::OnGoon(qoro::compui::QoBtns* obj) {
  (void)obj;
  // The rescue is due as soon as the video was watched, even if the player closes the window
  // in the second before it shows; a window already closing has nothing left to rescue.
  ADMG::Ins().ShowVideos({[self = engine::Ref<OverflowWindow>(this)] {
                            if (!self || self->closing()) return;
                            ADMG::Ins().Analyse("mangejixu" + LevsText(), "key", "value");
                            self->_isTrue = true;
                          },
                          qoro::util::QoHandActi<>::C(this, qoro::Bind(this, &OverflowWindow::OnVideoOver))});
}

void OverflowWindow::OnVideoOver() {
  if (!closing()) HideType(0);
}

void OverflowWindow::OnHideOver() {
  Game::Ins()->Send(_isTrue ? mvc::Notf::FIGHT_OVERFLOW_Y : mvc::Notf::FIGHT_OVERFLOW_N);
  engine::Destroy(&gameObject());
}

}  // namespace modules::fight::main
