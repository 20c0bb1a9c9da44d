/*
 * Offers the magnet through the rescue base, which receives the accept and decline notifications.
 * It announces itself when it opens and, if accepted, marks the HUD before the base finishes
 * closing.
 */
#include "modules/fight/main/peddle_window.h"

#include "bridge/admg.h"
#include "compui/qo_btns.h"
#include "engine/assets/component_registry.h"
#include "engine/core/game_object.h"
#include "framework/game.h"
#include "framework/notf.h"
#include "framework/util/qo_hand_acti.h"
#include "modules/common/open_window.h"
#include "modules/fight/fight.h"
#include "modules/fight/fight_hud.h"

namespace modules::fight::main {

namespace {

// Gives nullptr when there is no game, or when the module found under that name is not a Fight;
// callers must check.
FightHud* PlayHud() {
  Game* game = Game::Ins();
  auto* fight = game != nullptr ? dynamic_cast<Fight*>(game->GetModule(Fight::NAME).Get()) : nullptr;
  return fight != nullptr ? fight->main() : nullptr;
}

}  // namespace

void PeddleWindow::Describe(engine::ComponentType<PeddleWindow>& type) {
  type.Name("PeddleWindow").Inherit<QoWind>().Field("_btnSure", &PeddleWindow::_btnSure);
}

void PeddleWindow::Show() {
  RescueWindow::Show();
  if (!inert()) Game::Ins()->Send(mvc::Notf::FIGHT_PEDDLE_SHOW);
}

// The flag is set before the base handler, so it already holds for anything that handler triggers.
void PeddleWindow::OnHideOver() {
  // The three of a kind the magnet makes must not raise the combo.
  if (FightHud* hud = _isTrue ? PlayHud() : nullptr) hud->noComb = true;
  RescueWindow::OnHideOver();
}

}  // namespace modules::fight::main
