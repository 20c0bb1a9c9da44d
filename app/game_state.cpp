#include "app/game_state.h"

#include <nlohmann/json.hpp>

#include "compui/managers/qo_wind_ctrl.h"
#include "compui/qo_wind.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "framework/game.h"
#include "gamedata/db.h"
#include "modules/layer/layer.h"
#include "modules/layer/layer_ui_view.h"
#include "modules/mainui/main_view.h"
#include "modules/module_cfgs.h"

namespace app {

modules::mainui::MainView* HomeOnShow() {
  Game* game = Game::Ins();
  auto* layer = game != nullptr
                    ? dynamic_cast<modules::layer::Layer*>(game->GetModule(modules::ModuleCfgs::LAYER).Get())
                    : nullptr;
  qoro::mvc::QoView* main =
      layer != nullptr && layer->rootUI() != nullptr ? layer->rootUI()->mainView() : nullptr;
  return dynamic_cast<modules::mainui::MainView*>(main);
}

namespace {

using modules::ModuleCfgs;

nlohmann::json OpenWindows(const char* layer) {
  nlohmann::json names = nlohmann::json::array();
  engine::Runtime* runtime = engine::Runtime::Current();
  engine::GameObject* found =
      runtime != nullptr ? runtime->scene().Find(std::string("RootUI/") + layer) : nullptr;
  auto* windows = found != nullptr ? found->GetComponent<qoro::compui::managers::QoWindCtrl>() : nullptr;
  if (windows == nullptr) return names;
  for (const qoro::compui::QoWind* window : windows->windows())
    names.push_back(window->windName.empty() ? window->gameObject().name() : window->windName);
  return names;
}

}  // namespace

std::string GameStateJson() {
  nlohmann::ordered_json state;
  nlohmann::json modules = nlohmann::json::array();
  Game* game = Game::Ins();
  for (const char* name : {ModuleCfgs::LAYER, ModuleCfgs::LOADING, ModuleCfgs::COMMON, ModuleCfgs::SOUND,
                           ModuleCfgs::MAINS, ModuleCfgs::FIGHT}) {
    if (game != nullptr && game->HasModule(name)) modules.push_back(name);
  }
  state["modules"] = modules;
  auto* layer = game != nullptr
                    ? dynamic_cast<modules::layer::Layer*>(game->GetModule(ModuleCfgs::LAYER).Get())
                    : nullptr;
  const qoro::mvc::QoView* main =
      layer != nullptr && layer->rootUI() != nullptr ? layer->rootUI()->mainView() : nullptr;
  state["main"] = main != nullptr ? nlohmann::json(main->gameObject().name()) : nlohmann::json(nullptr);
  state["popop"] = OpenWindows("popop");
  state["alert"] = OpenWindows("alert");
  using gamedata::DB;
  state["level"] = DB::comm ? nlohmann::json(DB::comm->Levs()) : nlohmann::json(nullptr);
  state["power"] = DB::time ? nlohmann::json(DB::time->GetPower()) : nlohmann::json(nullptr);
  state["stars"] = DB::star ? nlohmann::json(DB::star->Star()) : nlohmann::json(nullptr);
  state["gold"] = DB::comm ? nlohmann::json(DB::comm->Gold()) : nlohmann::json(nullptr);
  return state.dump();
}

}  // namespace app
