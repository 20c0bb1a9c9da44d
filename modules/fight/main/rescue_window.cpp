/*
 * Keeps one yes-or-no answer from Show, which resets it to no, until hiding ends, when it is sent
 * before the base class finishes closing.
 */
#include "modules/fight/main/rescue_window.h"

#include "framework/game.h"
#include "modules/common/open_window.h"

namespace modules::fight::main {

void RescueWindow::Show() {
  if (CloseInert()) return;
  common::ShowOnPopup(*this);
  _isTrue = false;
}

common::VideoPay RescueWindow::VideoReward() {
  return {_analyse + common::LevsText(), [this] { _isTrue = true; }, true};
}

void RescueWindow::OnHideOver() {
  Game::Ins()->Send(_isTrue ? _yes : _no);
  VideoWind::OnHideOver();
}

}  // namespace modules::fight::main
