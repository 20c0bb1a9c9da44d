/*
 * Turns the pause window's buttons into one decision about the level. Home and restart go through
 * Leave, continue through OnHide, and both set _left, so later clicks do nothing. OnHideOver runs
 * last and uses the same flag to tell whether the level still has to be resumed. The two switches
 * write straight to the stored settings and do not touch that decision.
 */
#include "modules/fight/main/pause_window.h"

#include "bridge/admg.h"
#include "compui/qo_btns.h"
#include "compui/qo_tabs.h"
#include "engine/assets/component_registry.h"
#include "engine/core/game_object.h"
#include "framework/game.h"
#include "framework/notf.h"
#include "gamedata/db.h"
#include "gamedata/saves.h"
#include "modules/common/open_window.h"

namespace modules::fight::main {

using gamedata::DB;
using mvc::Notf;

void PauseWindow::Describe(engine::ComponentType<PauseWindow>& type) {
  type.Name("PauseWindow")
      .Inherit<QoWind>()
      .Field("_tabSoun", &PauseWindow::_tabSoun)
      .Field("_tabVibr", &PauseWindow::_tabVibr)
      .Field("_btnHome", &PauseWindow::_btnHome)
      .Field("_btnRedo", &PauseWindow::_btnRedo)
      .Field("_btnGoon", &PauseWindow::_btnGoon);
}

void PauseWindow::InitGet() {
  // The stored state only: no change event, so nothing is sent until the player switches.
  if (auto* tab = _tabSoun.Get()) tab->InitSelece(DB::sets->sound());
  if (auto* tab = _tabVibr.Get()) tab->InitSelece(DB::sets->vibra());
  WaitChild({_tabSoun.Get(), _tabVibr.Get(), _btnHome.Get(), _btnRedo.Get(), _btnGoon.Get()});
  QoWind::InitGet();
}

void PauseWindow::InitSet() {
  if (auto* tab = _tabSoun.Get()) tab->EvtChange.Add({this, &PauseWindow::OnSoundChange});
  if (auto* tab = _tabVibr.Get()) tab->EvtChange.Add({this, &PauseWindow::OnVibriChange});
  if (auto* button = _btnHome.Get()) button->EvtClick.Add({this, &PauseWindow::OnHome});
  if (auto* button = _btnRedo.Get()) button->EvtClick.Add({this, &PauseWindow::OnRedo});
  if (auto* button = _btnGoon.Get()) button->EvtClick.Add({this, &PauseWindow::OnHide});
  QoWind::InitSet();
}

void PauseWindow::Show() {
  if (CloseInert()) return;
  common::ShowOnPopup(*this);
}

void PauseWindow::OnSoundChange(qoro::compui::QoTabs* obj) { DB::sets->SetSound(obj->selected() ? 1 : 0); }

void PauseWindow::OnVibriChange(qoro::compui::QoTabs* obj) { DB::sets->SetVibra(obj->selected() ? 1 : 0); }

void PauseWindow::OnHome(qoro::compui::QoBtns* obj) {
  (void)obj;
  // Home pays its one power here, in the same saved change as the notification.
  Leave("fanhui", Notf::FIGHT_BACK_HOME, -1);
}

// The restart's point of power is the play module's, charged on "FIGHT_REDO".
void PauseWindow::OnRedo(qoro::compui::QoBtns* obj) {
  (void)obj;
  Leave("shuaxin", Notf::FIGHT_REDO, 0);
}

// Used by home with power -1 and by restart with power 0, which skips the charge because the
// receiver of the notification makes it.
void PauseWindow::Leave(const char* analyse, const char* notf, int power) {
  if (_left) return;
  _left = true;
  ADMG::Ins().Analyse(analyse + common::LevsText(), "key", "value");
  {
    // The group lives until the closing brace, so the power change and whatever the notification's
    // handlers save during Send belong together. The ad is requested only after it has ended.
    engine::KeyValueStore::Group saves = gamedata::Saves::Together();
    if (power != 0) DB::time->ChangePower(power);
    Game::Ins()->Send(notf);
  }
  ADMG::Ins().ShowInsert();
  HideType(0);
}

void PauseWindow::OnHide(qoro::compui::QoBtns* obj) {
  (void)obj;
  if (_left) return;
  // Marks the level as resumed, so OnHideOver does not send the same notification a second time.
  _left = true;
  Game::Ins()->Send(Notf::FIGHT_HIDE_PAUSE);
  HideType(0);
}

void PauseWindow::OnHideOver() {
  // Closed by the back key (or any route but the buttons): the level goes on, never left
  // with its clock stopped.
  if (!_left) {
    // Reached only when no button has decided; after home or restart this notification must not
    // follow.
    _left = true;
    Game::Ins()->Send(Notf::FIGHT_HIDE_PAUSE);
  }
  OnceWind::OnHideOver();
}

}  // namespace modules::fight::main
