#include "modules/fight/main/overflow_window.h"

#include "bridge/admg.h"
#include "compui/qo_btns.h"
#include "engine/assets/component_registry.h"
#include "engine/core/game_object.h"
#include "framework/game.h"
#include "framework/notf.h"
#include "modules/common/open_window.h"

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
  common::ShowOnPopup(*this);
  ADMG::Ins().ShowInsert();
  _isTrue = false;
}

void OverflowWindow::Hide(qoro::compui::QoBtns* evt) {
  (void)evt;
  HideType(0);
}

void OverflowWindow::OnGoon(qoro::compui::QoBtns* obj) {
  (void)obj;
  ADMG::Ins().ShowVideos(qoro::Bind(this, &OverflowWindow::OnVideoOver));
}

void OverflowWindow::OnVideoOver() {
  // A late answer after the player declined changes nothing.
  if (closing()) return;
  ADMG::Ins().Analyse("mangejixu" + common::LevsText(), "key", "value");
  _isTrue = true;
  HideType(0);
}

void OverflowWindow::OnHideOver() {
  Game::Ins()->Send(_isTrue ? mvc::Notf::FIGHT_OVERFLOW_Y : mvc::Notf::FIGHT_OVERFLOW_N);
  engine::Destroy(&gameObject());
}

}  // namespace modules::fight::main
