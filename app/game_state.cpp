/*
 * Looks the answers up afresh on each call and keeps nothing between calls, so a result describes
 * the moment it was asked for. The main view is reached through the Game facade and its layer
 * module, the windows through the scene and each layer's window controller. A missing game,
 * runtime or layer object gives null, which GameStateJson writes as null or an empty array, so the
 * state can be asked for before the game has started.
 */
#include "app/game_state.h"

#include <nlohmann/json.hpp>

#include "compui/managers/qo_wind_ctrl.h"
#include "compui/qo_btns.h"
#include "compui/qo_wind.h"
#include "config/cfgs/sound_cfgs.h"
#include "config/lang/qo_lang.h"
#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "engine/core/runtime.h"
#include "framework/game.h"
#include "gamedata/db.h"
#include "modules/layer/layer.h"
#include "modules/layer/layer_ui_view.h"
#include "modules/mainui/main_view.h"
#include "modules/module_cfgs.h"
#include "modules/sound/sound.h"
#include "modules/sound/sound_view.h"

namespace app {

namespace {

using modules::ModuleCfgs;

qoro::mvc::QoView* MainViewOnShow() {
  Game* game = Game::Ins();
  // The cast gives null for a null module as well as for one of another type, so one test below
  // covers both.
  auto* layer = game != nullptr
                    ? dynamic_cast<modules::layer::Layer*>(game->GetModule(ModuleCfgs::LAYER).Get())
                    : nullptr;
  return layer != nullptr && layer->rootUI() != nullptr ? layer->rootUI()->mainView() : nullptr;
}

const qoro::compui::managers::QoWindCtrl* WindowsOf(const char* layer) {
  engine::Runtime* runtime = engine::Runtime::Current();
  // The layer is found by its path in the scene, "popop" as "RootUI/popop", so renaming those
  // objects would make its windows read as absent.
  engine::GameObject* found =
      runtime != nullptr ? runtime->scene().Find(std::string("RootUI/") + layer) : nullptr;
  return found != nullptr ? found->GetComponent<qoro::compui::managers::QoWindCtrl>() : nullptr;
}

// A missing layer and a layer with no open window both give an empty array. A window without a
// windName is listed under its object's name.
nlohmann::json OpenWindows(const char* layer) {
  nlohmann::json names = nlohmann::json::array();
  if (const auto* windows = WindowsOf(layer)) {
    for (const qoro::compui::QoWind* window : windows->windows())
      names.push_back(window->windName.empty() ? window->gameObject().name() : window->windName);
  }
  return names;
}

}  // namespace

modules::mainui::MainView* HomeOnShow() { return dynamic_cast<modules::mainui::MainView*>(MainViewOnShow()); }

qoro::compui::QoWind* TopWindow() {
  // The order of this list is the precedence: an open "alert" window wins even over a "popop"
  // window opened after it. Within a layer the last window in the controller's list counts as the
  // top one.
  for (const char* layer : {"alert", "popop"}) {
    const auto* windows = WindowsOf(layer);
    if (windows != nullptr && !windows->windows().empty()) return windows->windows().back();
  }
  return nullptr;
}

qoro::compui::QoBtns* WindowButton(const qoro::compui::QoWind& window, const char* name) {
  engine::GameObject* found = window.gameObject().FindInDescendants(name);
  // A button under an inactive parent counts as absent too. Only the one object found is tested,
  // so the name should be unique within the window.
  return found != nullptr && found->activeInHierarchy() ? found->GetComponent<qoro::compui::QoBtns>()
                                                        : nullptr;
}

std::optional<glm::vec2> ScreenCentre(engine::GameObject& object) {
  engine::RectTransform* rect = object.rectTransform();
  if (rect == nullptr) return std::nullopt;
  // Corners 0 and 2 are diagonal opposites, so their mean is the centre: (100, 200) and (300, 260)
  // give (200, 230).
  const auto corners = rect->GetWorldCorners();
  return glm::vec2((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2);
}

std::string GameStateJson() {
  // The ordered type writes the keys in the order they are assigned below; the plain json type
  // would sort them.
  nlohmann::ordered_json state;
  nlohmann::json modules = nlohmann::json::array();
  Game* game = Game::Ins();
  for (const char* name : {ModuleCfgs::LAYER, ModuleCfgs::LOADING, ModuleCfgs::COMMON, ModuleCfgs::SOUND,
                           ModuleCfgs::MAINS, ModuleCfgs::FIGHT}) {
    if (game != nullptr && game->HasModule(name)) modules.push_back(name);
  }
  state["modules"] = modules;
  const qoro::mvc::QoView* main = MainViewOnShow();
  // Both branches are wrapped in json to give the conditional one type, and the key is written
  // even when there is no view.
  state["main"] = main != nullptr ? nlohmann::json(main->gameObject().name()) : nlohmann::json(nullptr);
  state["popop"] = OpenWindows("popop");
  state["alert"] = OpenWindows("alert");
  using gamedata::DB;
  // Null means the saved data has not been loaded, which a reader can tell from a real level of 0.
  state["level"] = DB::comm ? nlohmann::json(DB::comm->Levs()) : nlohmann::json(nullptr);
  state["power"] = DB::time ? nlohmann::json(DB::time->GetPower()) : nlohmann::json(nullptr);
  state["stars"] = DB::star ? nlohmann::json(DB::star->Star()) : nlohmann::json(nullptr);
  state["gold"] = DB::comm ? nlohmann::json(DB::comm->Gold()) : nlohmann::json(nullptr);
  state["lang"] = game != nullptr ? nlohmann::json(qoro::lang::QoLang::Lang()) : nlohmann::json(nullptr);
  // What home's labels show, while it is on show.
  if (const modules::mainui::MainView* home = HomeOnShow()) {
    // An empty optional becomes null, while a label showing 0 stays 0.
    const auto shown = [](std::optional<int> value) {
      return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
    };
    state["home"] = {{"stars", shown(home->starsShown())}, {"power", shown(home->powerShown())}};
  } else {
    state["home"] = nullptr;
  }
  const auto* sound = game != nullptr
                          ? dynamic_cast<modules::sound::Sound*>(game->GetModule(ModuleCfgs::SOUND).Get())
                          : nullptr;
  const modules::sound::SoundView* view = sound != nullptr ? sound->view() : nullptr;
  state["music"] = view != nullptr && view->nowMusic() ? nlohmann::json(view->nowMusic()->UUID())
                                                       : nlohmann::json(nullptr);
  // Without an indent argument dump() writes a single line, and line breaks inside names are
  // escaped. It throws if a string is not valid UTF-8.
  return state.dump();
}

}  // namespace app
