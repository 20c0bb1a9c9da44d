#include "modules/fight/main/peddle_window.h"

#include "bridge/admg.h"
#include "compui/qo_btns.h"
#include "engine/assets/component_registry.h"
#include "engine/core/game_object.h"
#include "framework/game.h"
#include "framework/notf.h"
#include "framework/util/qo_hand_acti.h"
#include "modules/fight/fight.h"
#include "modules/fight/fight_hud.h"
#include "modules/fight/main/wind_open.h"

namespace modules::fight::main {

namespace {

FightHud* PlayHud() {
  Game* game = Game::Ins();
  auto* fight = game != nullptr ? dynamic_cast<Fight*>(game->GetModule(Fight::NAME).Get()) : nullptr;
  return fight != nullptr ? fight->main() : nullptr;
}

}  // namespace

void PeddleWindow::Describe(engine::ComponentType<PeddleWindow>& type) {
  type.Name("PeddleWindow").Inherit<QoWind>().Field("_btnSure", &PeddleWindow::_btnSure);
}

void PeddleWindow::InitSet() {
  if (auto* button = _btnSure.Get()) button->EvtClick.Add({this, &PeddleWindow::OnSure});
  QoWind::InitSet();
}

void PeddleWindow::Show() {
  if (CloseInert()) return;
  ShowOnPopup(*this);
  Game::Ins()->Send(mvc::Notf::FIGHT_PEDDLE_SHOW);
  _isTrue = false;
}

void PeddleWindow::OnSure(qoro::compui::QoBtns* obj) {
  (void)obj;
  // The rescue is due as soon as the video was watched, even if the player closes the window
  // in the second before it shows; a window already closing has nothing left to rescue.
  ADMG::Ins().ShowVideos({[self = engine::Ref<PeddleWindow>(this)] {
                            if (!self || self->closing()) return;
                            ADMG::Ins().Analyse("czyh" + LevsText(), "key", "value");
                            self->_isTrue = true;
                          },
                          qoro::util::QoHandActi<>::C(this, qoro::Bind(this, &PeddleWindow::OnVideoOver))});
}

void PeddleWindow::OnVideoOver() {
  if (!closing()) HideType(0);
}

void PeddleWindow::OnHideOver() {
  if (_isTrue) {
    // The three of a kind the magnet makes must not raise the combo.
    if (FightHud* hud = PlayHud()) hud->noComb = true;
    Game::Ins()->Send(mvc::Notf::FIGHT_PEDDLE_Y);
  } else {
    Game::Ins()->Send(mvc::Notf::FIGHT_PEDDLE_N);
  }
  engine::Destroy(&gameObject());
}

}  // namespace modules::fight::main
