#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/host_player.h"
#include "compui/managers/qo_wind_ctrl.h"
#include "compui/qo_btns.h"
#include "compui/qo_wind.h"
#include "engine/core/game_object.h"
#include "engine/core/headless_driver.h"
#include "engine/events/pointer_handlers.h"
#include "framework/game.h"
#include "framework/notf.h"
#include "gamedata/db.h"
#include "gamedata/saves.h"
#include "modules/fight/core/collect.h"
#include "modules/fight/core/element.h"
#include "modules/fight/core/factory.h"
#include "modules/fight/fight.h"
#include "modules/fight/fight_hud.h"
#include "modules/fight/fight_ui_view.h"
#include "modules/fight/main/restult_window.h"
#include "modules/fight/main/window_fixture.h"
#include "modules/game_start.h"
#include "modules/module_cfgs.h"
#include "support/temp_folder.h"

namespace glint_test {

// The game as a player has it: started headless the one way it starts, the play module shown
// at a chosen saved level with the shipped tables and templates, a scripted host for videos.
// Elements are tapped as the event system delivers taps to them; window and HUD buttons are
// tapped at their place on the screen. Modules asked for by "SHOW_MODULE" are written down.
class PlayTest : public ::testing::Test {
 protected:
  using Mode = bridge::ScriptedHost::Mode;

  ~PlayTest() override { driver.reset(); }

  // The game started with `level` saved and the play module shown.
  void Start(int level) {
    engine::RuntimeOptions options;
    options.data_dir = data.path().string();
    options.seed = 11;
    driver = std::make_unique<engine::HeadlessDriver>(options);
    gamedata::Saves(driver->runtime()).SetInt(gamedata::DBComm::_saveKeys_Levs, level);
    // A new run, a new host: what an earlier run sent is not this one's. It is in place before
    // start-up, whose home screen already talks to it.
    host = std::make_shared<SwitchHost>();
    driver->runtime().Get<bridge::HostPlayer>().SetCurrentActivity(host);
    host->Use(Mode::kWatch);
    modules::StartGame(driver->runtime());
    Game::Ins()->RegNotf(mvc::Notf::SHOW_MODULE,
                         qoro::Handler([this](std::string name, bool) { shown.push_back(name); }));
    Game::Ins()->RegNotf(mvc::Notf::FIGHT_COLLECT_SUCCESS,
                         qoro::Handler([this](std::vector<engine::Ref<Element>>) { ++matches; }));
    Game::Ins()->Send(mvc::Notf::SHOW_MODULE, std::string(modules::ModuleCfgs::FIGHT), true);
    fight = dynamic_cast<modules::fight::Fight*>(Game::Ins()->GetModule(modules::fight::Fight::NAME).Get());
    hud = fight != nullptr ? dynamic_cast<modules::fight::FightUIView*>(fight->main()) : nullptr;
    if (hud == nullptr) throw std::runtime_error("no play module with its HUD");
    driver->AdvanceSeconds(0.5f);
  }

  void Seconds(float seconds) { driver->AdvanceSeconds(seconds, 0.05f); }

  // The windows open on the pop-up layer, bottom first.
  std::vector<qoro::compui::QoWind*> Windows(std::string_view name = "popop") const {
    engine::GameObject* layer = driver->scene().Find("RootUI")->FindChild(name);
    auto* ctrl = layer != nullptr ? layer->GetComponent<qoro::compui::managers::QoWindCtrl>() : nullptr;
    return ctrl != nullptr ? ctrl->windows() : std::vector<qoro::compui::QoWind*>{};
  }
  // The top window when it is a T.
  template <class T>
  T* Top(std::string_view layer = "popop") const {
    auto windows = Windows(layer);
    return windows.empty() ? nullptr : dynamic_cast<T*>(windows.back());
  }

  // Taps the centre of a UI object, then lets its close fade and what follows run.
  void Tap(const engine::GameObject* object, float settle = 0.5f) {
    ASSERT_NE(object, nullptr);
    auto corners = object->rectTransform()->GetWorldCorners();
    driver->Tap({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
    Seconds(settle);
  }
  void Tap(const qoro::compui::QoWind* wind, std::string_view path, float settle = 0.5f) {
    ASSERT_NE(wind, nullptr) << path;
    Tap(wind->gameObject().Find(path), settle);
  }
  void TapPause() { Tap(hud->gameObject().Find("tops/btnStop")); }

  // Frames on the simulated clock while the host's thread answers in real time; then the
  // bridge's second before the answer counts, and a close fade.
  void AwaitVideo() {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (driver->runtime().Get<ADMG>().videoWaiting() && std::chrono::steady_clock::now() < give_up) {
      driver->Advance();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_FALSE(driver->runtime().Get<ADMG>().videoWaiting()) << "the scripted host never answered";
    Seconds(1.5f);
  }
  std::vector<std::string> Analytics() const {
    std::vector<std::string> events;
    for (const std::string& text : host->received()) {
      auto message = nlohmann::json::parse(text, nullptr, false);
      if (message.is_object() && message.value("cmd", "") == "30") events.push_back(message.value("ID", ""));
    }
    return events;
  }

  // Elements still in the field, and their kinds in creation order.
  std::vector<Element*> Live() const {
    std::vector<Element*> live;
    for (const auto& element : fight->factory()->elements()) {
      if (element && element->stat() == Element::Stat::LIVE) live.push_back(element.Get());
    }
    return live;
  }
  std::vector<int> Kinds() const {
    std::vector<int> kinds;
    std::set<int> seen;
    for (Element* element : Live()) {
      if (seen.insert(element->UUID()).second) kinds.push_back(element->UUID());
    }
    return kinds;
  }
  // Taps `count` elements of `kind` and lets them land.
  void Take(int kind, int count) {
    int tapped = 0;
    for (Element* element : Live()) {
      if (tapped < count && element->UUID() == kind) {
        element->OnPointerClick(engine::PointerEventData{});
        ++tapped;
      }
    }
    if (tapped < count) throw std::runtime_error("too few elements of kind " + std::to_string(kind));
    Seconds(1);
  }
  // Taps three of the first kind left and plays until their match is reported.
  void Match() {
    const int before = matches;
    Take(Kinds().at(0), 3);
    for (int frame = 0; frame < 200 && matches == before; ++frame) driver->Advance(1, 0.05f);
    if (matches == before) throw std::runtime_error("no match");
  }
  // Every kind matched: the level is won; plays on until the result window is up.
  void Win() {
    while (!Kinds().empty()) Match();
    for (int frame = 0; frame < 400 && Top<modules::fight::main::RestultWindow>() == nullptr; ++frame) {
      driver->Advance(1, 0.05f);
    }
  }
  // Pairs of three kinds and one more element: the bar is full with no three of a kind.
  void Overflow() {
    const std::vector<int> kinds = Kinds();
    for (int i = 0; i < 3; ++i) Take(kinds.at(static_cast<std::size_t>(i)), 2);
    Take(kinds.at(3), 1);
    Seconds(1);
  }
  int InBar() const {
    int n = 0;
    for (int s = 0; s < fight->collect()->slotCount(); ++s) n += fight->collect()->ElementAt(s) != nullptr;
    return n;
  }

  static int Power() { return gamedata::DB::time->GetPower(); }
  static int Levs() { return gamedata::DB::comm->Levs(); }

  TempFolder data;
  std::shared_ptr<SwitchHost> host = std::make_shared<SwitchHost>();
  std::unique_ptr<engine::HeadlessDriver> driver;
  modules::fight::Fight* fight = nullptr;
  modules::fight::FightUIView* hud = nullptr;
  std::vector<std::string> shown;
  int matches = 0;
};

}  // namespace glint_test
