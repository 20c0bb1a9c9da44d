/*
 * Runs a level from show to restart or return home, passing the work on to the field and HUD
 * views. Init opens both views once; OnShow then starts them for the current level, and OnRedo
 * clears them and calls OnShow again. Notifications drive the rest: Listen joins the views'
 * handlers with the module's own, which mostly open a window and show it. Either view may be
 * absent, so each use checks its reference first.
 */
#include "modules/fight/fight.h"

#include <string>
#include <string_view>

#include "config/lang/qo_lang.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "framework/game.h"
#include "framework/notf.h"
#include "framework/util/qo_hand_acti.h"
#include "gamedata/db.h"
#include "modules/common/alert_data.h"
#include "modules/common/open_window.h"
#include "modules/fight/core/element.h"
#include "modules/fight/fight_core_view.h"
#include "modules/fight/fight_hud.h"
#include "modules/fight/fight_windows.h"
#include "modules/module_cfgs.h"

namespace modules::fight {

namespace {

using ::mvc::Notf;

// The window kept in `kept` while it exists, else a new one from `path`.
FightWindow* Kept(engine::Runtime& runtime, engine::Ref<engine::GameObject>& kept, std::string_view path) {
  // A kept object without a FightWindow falls through and is replaced by a newly opened one.
  if (engine::GameObject* object = kept.Get()) {
    if (auto* window = object->GetComponent<FightWindow>()) return window;
  }
  FightWindow* window = common::OpenWind<FightWindow>(runtime, path);
  // The cast goes by reference, so a window that is not also a Component throws std::bad_cast
  // instead of giving null.
  kept = window != nullptr ? &dynamic_cast<engine::Component*>(window)->gameObject() : nullptr;
  return window;
}

}  // namespace

void Fight::Init() {
  _core = common::OpenWind<FightCoreView>(runtime(), FIELD);
  _main = common::OpenWind<FightHud>(runtime(), HUD);
  // No level that gets the magnet offer equals 0, so the first show never makes it.
  _levsPrev = 0;
  QoModule::Init();
}

Factory* Fight::factory() const { return _core ? _core->factory() : nullptr; }
Collect* Fight::collect() const { return _core ? _core->collect() : nullptr; }
engine::Camera* Fight::camera() const { return _core ? _core->camera() : nullptr; }

qoro::mvc::ListenList Fight::Listen() {
  qoro::mvc::ListenList list;
  // The views' handlers join the list only if the views exist by now, so Init must have opened
  // them before this runs.
  if (FightCoreView* core = _core.Get()) list.Add(core->Listen());
  if (FightHud* hud = _main.Get()) list.Add(hud->Listen());
  list.Add(qoro::mvc::ListenList{
      Notf::FIGHT_OVERFLOW,
      qoro::Bind(this, &Fight::OnOverFlow),
      Notf::FIGHT_SHOW_PAUSE,
      qoro::Bind(this, &Fight::OnShowPause),
      Notf::FIGHT_BACK_HOME,
      qoro::Bind(this, &Fight::OnBackHome),
      Notf::FIGHT_REDO,
      qoro::Bind(this, &Fight::OnRedo),
      Notf::SHOW_TIME_OVER,
      qoro::Bind(this, &Fight::ShowTimeOver),
      Notf::FIGHT_SHOW_RESULT,
      qoro::Bind(this, &Fight::OnShowResult),
      Notf::FIGHT_SHOW_GUIDE,
      qoro::Bind(this, &Fight::OnShowGuide),
  });
  return list;
}

void Fight::OnShow() {
  if (FightCoreView* core = _core.Get()) core->Show();
  if (FightHud* hud = _main.Get()) hud->Show();
  const int levs = gamedata::DB::comm ? gamedata::DB::comm->Levs() : 1;
  // A level other than the first started again right after it was played: offer the magnet.
  if (_levsPrev == levs && levs >= 2) ShowPeddle();
  // Kept through OnBackHome too: level 3 shown, left and shown again finds 3 == 3 and offers the
  // magnet, just as a restart does.
  _levsPrev = levs;
}

void Fight::OnShowGuide(std::vector<engine::Ref<Element>> obj) {
  if (FightGuide* guide = common::OpenWind<FightGuide>(runtime(), GUIDE)) guide->Show(std::move(obj));
}

void Fight::ShowPeddle() {
  if (FightWindow* window = common::OpenWind<FightWindow>(runtime(), PEDDLE)) window->Show();
}

void Fight::ShowTimeOver() {
  if (FightWindow* window = Kept(runtime(), _timeOver, TIME_OVER)) window->Show();
}

void Fight::OnOverFlow() {
  if (FightWindow* window = Kept(runtime(), _over, OVERFLOW)) window->Show();
}

void Fight::OnShowPause() {
  if (FightWindow* window = common::OpenWind<FightWindow>(runtime(), PAUSE)) window->Show();
}

void Fight::OnShowResult(int star) {
  if (FightResultWindow* window = common::OpenWind<FightResultWindow>(runtime(), RESULT)) window->Show(star);
}

void Fight::OnRedo() {
  if (!gamedata::DB::time) return;
  // The attempt is paid for first.
  gamedata::DB::time->ChangePower(-1);
  if (gamedata::DB::time->GetPower() > 0) {
    if (FightCoreView* core = _core.Get()) core->Clear();
    if (FightHud* hud = _main.Get()) hud->Clear();
    // Called directly, with _levsPrev still holding this level, so a restart from level 2 up
    // brings the magnet offer.
    OnShow();
    return;
  }
  // Field and HUD stay as they are here; OnBackHome clears them once the alert's callback runs.
  auto home = qoro::util::QoHandActi<>::C(this, qoro::Bind(this, &Fight::OnBackHome));
  if (Game* game = Game::Ins())
    game->Send(Notf::ALERT,
               std::make_shared<common::AlertData>(qoro::lang::QoLang::Get("TextNoPower"), home));
}

void Fight::OnBackHome() {
  if (FightCoreView* core = _core.Get()) core->Clear();
  if (FightHud* hud = _main.Get()) hud->Clear();
  if (Game* game = Game::Ins()) game->Send(Notf::SHOW_MODULE, std::string(ModuleCfgs::MAINS), true);
}

}  // namespace modules::fight
