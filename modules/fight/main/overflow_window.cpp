/*
 * Builds the full-bar window on its rescue base, which receives the accept and decline
 * notifications and the video button. Added here are the plain closing button, the limits on other
 * ways of closing, and an interstitial on opening.
 */
#include "modules/fight/main/overflow_window.h"

#include "bridge/admg.h"
#include "compui/qo_btns.h"
#include "engine/assets/component_registry.h"
#include "engine/core/game_object.h"
#include "framework/game.h"
#include "framework/notf.h"
#include "framework/util/qo_hand_acti.h"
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
  hideType = HIDE_LIMIT_BACK | HIDE_LIMIT_MASK;
  VideoWind::InitSet();
}

void OverflowWindow::Show() {
  RescueWindow::Show();
  // The base Show can leave the window inert, and then no ad is requested.
  if (!inert()) ADMG::Ins().ShowInsert();
}

void OverflowWindow::Hide(qoro::compui::QoBtns* evt) {
  (void)evt;
  HideType(0);
}

}  // namespace modules::fight::main
