#include "modules/fight/fight.h"

#include <string>
#include <string_view>

#include "config/asset_ctrl.h"
#include "config/lang/qo_lang.h"
#include "engine/assets/asset_store.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "framework/game.h"
#include "framework/notf.h"
#include "framework/util/qo_hand_acti.h"
#include "gamedata/db.h"
#include "modules/fight/core/element.h"
#include "modules/fight/fight_core_view.h"
#include "modules/fight/fight_hud.h"
#include "modules/fight/fight_windows.h"
#include "modules/mainui/alert_data.h"
#include "modules/module_cfgs.h"

namespace modules::fight {

namespace {

using ::mvc::Notf;

// A new instance of the template at `path` and its component of type T; nothing, with one
// logged error naming the path, when the template is missing or lacks such a component.
template <class T>
T* Make(std::string_view path, std::string_view what) {
  std::string why;
  auto prefab = engine::AssetStore::Current().LoadTemplate(path, &why);
  if (prefab == nullptr) {
    engine::Log::Error("Fight: no {} template at '{}' ({}); play goes on without it", what, path, why);
    return nullptr;
  }
  engine::GameObject* made = engine::AssetStore::Current().Instantiate(*prefab);
  T* part = made != nullptr ? made->GetComponent<T>() : nullptr;
  if (part == nullptr) {
    engine::Log::Error("Fight: the template '{}' has no {} on its root; not shown", path, what);
    if (made != nullptr) engine::Destroy(made);
  }
  return part;
}

// The window kept in `kept` while it exists, else a new one from `path`.
FightWindow* Kept(engine::Ref<engine::GameObject>& kept, std::string_view path, std::string_view what) {
  if (engine::GameObject* object = kept.Get()) {
    if (auto* window = object->GetComponent<FightWindow>()) return window;
  }
  FightWindow* window = Make<FightWindow>(path, what);
  kept = window != nullptr ? &dynamic_cast<engine::Component*>(window)->gameObject() : nullptr;
  return window;
}

}  // namespace

void Fight::Init() {
  _core = Make<FightCoreView>(FIELD, "play field");
  _main = Make<FightHud>(HUD, "play HUD");
  _levsPrev = 0;
  QoModule::Init();
}

Factory* Fight::factory() const { return _core ? _core->factory() : nullptr; }
Collect* Fight::collect() const { return _core ? _core->collect() : nullptr; }
engine::Camera* Fight::camera() const { return _core ? _core->camera() : nullptr; }

qoro::mvc::ListenList Fight::Listen() {
  qoro::mvc::ListenList list;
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
  _levsPrev = levs;
}

void Fight::OnShowGuide(std::vector<engine::Ref<Element>> obj) {
  if (FightGuide* guide = Make<FightGuide>(GUIDE, "first-level guide")) guide->Show(std::move(obj));
}

void Fight::ShowPeddle() {
  if (FightWindow* window = Make<FightWindow>(PEDDLE, "peddle window")) window->Show();
}

void Fight::ShowTimeOver() {
  if (FightWindow* window = Kept(_timeOver, TIME_OVER, "time-over window")) window->Show();
}

void Fight::OnOverFlow() {
  if (FightWindow* window = Kept(_over, OVERFLOW, "overflow window")) window->Show();
}

void Fight::OnShowPause() {
  if (FightWindow* window = Make<FightWindow>(PAUSE, "pause window")) window->Show();
}

void Fight::OnShowResult(int star) {
  if (FightResultWindow* window = Make<FightResultWindow>(RESULT, "result window")) window->Show(star);
}

void Fight::OnRedo() {
  if (!gamedata::DB::time) return;
  // The attempt is paid for first.
  gamedata::DB::time->ChangePower(-1);
  if (gamedata::DB::time->GetPower() > 0) {
    if (FightCoreView* core = _core.Get()) core->Clear();
    if (FightHud* hud = _main.Get()) hud->Clear();
    OnShow();
    return;
  }
  auto home = qoro::util::QoHandActi<>::C(this, qoro::Bind(this, &Fight::OnBackHome));
  if (Game* game = Game::Ins())
    game->Send(Notf::ALERT,
               std::make_shared<modules::mainui::AlertData>(qoro::lang::QoLang::Get("TextNoPower"), home));
}

void Fight::OnBackHome() {
  if (FightCoreView* core = _core.Get()) core->Clear();
  if (FightHud* hud = _main.Get()) hud->Clear();
  if (Game* game = Game::Ins()) game->Send(Notf::SHOW_MODULE, std::string(ModuleCfgs::MAINS), true);
}

}  // namespace modules::fight
