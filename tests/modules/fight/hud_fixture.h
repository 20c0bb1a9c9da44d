#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "compui/qo_arts.h"
#include "engine/core/game_object.h"
#include "engine/core/headless_driver.h"
#include "engine/platform/desktop_haptics.h"
#include "engine/platform/haptics.h"
#include "engine/ui/text.h"
#include "framework/game.h"
#include "framework/notf.h"
#include "gamedata/db.h"
#include "gamedata/saves.h"
#include "modules/fight/core/element.h"
#include "modules/fight/core/factory.h"
#include "modules/fight/fight.h"
#include "modules/fight/fight_ui_view.h"
#include "modules/game_start.h"
#include "modules/module_cfgs.h"
#include "support/asset_overlay.h"
#include "support/temp_folder.h"

namespace glint_test {

// The game started headless on a level table of the test's own (level n is row n: its kinds
// and its seconds), the play module shown at a chosen level with the HUD of the shipped
// template. Matches are made by tapping elements as the event system delivers taps; windows
// and tools that answer the HUD are stood in for by their notifications. What the HUD sends
// is kept in a journal.
class HudTest : public ::testing::Test {
 public:
  struct Level {
    std::string kinds;
    int time;
  };
  struct Shape {
    int width = 450;
    int height = 800;
    int notch = 0;
  };

  explicit HudTest(std::vector<Level> levels = {{"1,2", 120},
                                                {"1,2,3", 180},
                                                {"1,2,3", 100},
                                                {"1", 10},
                                                {"1,2,3,4,5,6,7,8,9,10,11,12", 180}},
                   Shape shape = Shape{450, 800, 0})
      : shape_(shape) {
    std::string rows;
    for (std::size_t i = 0; i < levels.size(); ++i) {
      rows += std::string(i == 0 ? "" : ",") + R"({"list": [")" + std::to_string(i + 1) + R"(", ")" +
              levels[i].kinds + R"(", ")" + std::to_string(levels[i].time) + R"("]})";
    }
    assets.Put("cfgs/level_cfgs", R"({"list": [{"list": [)" + rows + "]}]}");
  }

  // The game started with `level` saved and the play module shown.
  modules::fight::FightUIView& Start(int level) {
    engine::RuntimeOptions options;
    options.assets_dir = assets.root().string();
    options.data_dir = data.path().string();
    options.width = shape_.width;
    options.height = shape_.height;
    options.notch = shape_.notch;
    options.seed = 5;
    driver = std::make_unique<engine::HeadlessDriver>(options);
    gamedata::Saves(driver->runtime()).SetInt(gamedata::DBComm::_saveKeys_Levs, level);
    for (const auto& [key, value] : saved) gamedata::Saves(driver->runtime()).SetInt(key, value);
    modules::StartGame(driver->runtime());
    Journal();
    Game::Ins()->Send(mvc::Notf::SHOW_MODULE, std::string(modules::ModuleCfgs::FIGHT), true);
    fight = dynamic_cast<modules::fight::Fight*>(Game::Ins()->GetModule(modules::fight::Fight::NAME).Get());
    hud = fight != nullptr ? dynamic_cast<modules::fight::FightUIView*>(fight->main()) : nullptr;
    if (hud == nullptr) throw std::runtime_error("no play module with the HUD");
    return *hud;
  }

  template <class... T>
  void Send(std::string_view name, T&&... data) {
    Game::Ins()->Send(name, std::forward<T>(data)...);
  }
  void Seconds(float seconds) { driver->AdvanceSeconds(seconds, 0.05f); }

  // Kinds with elements left to tap, in creation order.
  std::vector<int> Kinds() const {
    std::vector<int> kinds;
    std::set<int> seen;
    for (const auto& element : fight->factory()->elements()) {
      if (element && element->stat() == Element::Stat::LIVE && seen.insert(element->UUID()).second) {
        kinds.push_back(element->UUID());
      }
    }
    return kinds;
  }
  // Taps three elements of `kind` and plays until their match is reported.
  void Match(int kind) {
    int tapped = 0;
    for (const auto& element : fight->factory()->elements()) {
      if (tapped < 3 && element && element->UUID() == kind && element->stat() == Element::Stat::LIVE) {
        element->OnPointerClick(engine::PointerEventData{});
        ++tapped;
      }
    }
    if (tapped < 3) throw std::runtime_error("fewer than three elements of kind " + std::to_string(kind));
    const int before = matches;
    for (int frame = 0; frame < 200 && matches == before; ++frame) driver->Advance(1, 0.05f);
    if (matches == before) throw std::runtime_error("no match of kind " + std::to_string(kind));
  }
  // Matches the next kind left.
  void Match() { Match(Kinds().at(0)); }
  // Matches every kind left: the level is won.
  void Win() {
    while (!Kinds().empty()) Match();
  }

  std::string Text(const char* path) const {
    engine::GameObject* found = hud->gameObject().Find(path);
    engine::Text* text = found != nullptr ? found->GetComponent<engine::Text>() : nullptr;
    return text != nullptr ? text->text() : "";
  }
  std::string Time() const { return Text("tops/time/txtTime"); }
  // What the star counter's digit strip shows.
  std::string Stars() const {
    std::string shown;
    for (const auto& c :
         hud->gameObject().Find("tops/star/txtStar")->GetComponent<qoro::compui::QoArts>()->data()) {
      shown += c;
    }
    return shown;
  }
  // Taps the centre of a UI object through the pointer.
  void Tap(const engine::GameObject* object) {
    const auto corners = object->rectTransform()->GetWorldCorners();
    driver->Tap({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
  }
  bool Shown(const char* path) const {
    engine::GameObject* found = hud->gameObject().Find(path);
    return found != nullptr && found->activeInHierarchy();
  }
  int Vibrations() const {
    return static_cast<engine::DesktopHaptics&>(engine::Haptics::Current().backend()).count();
  }
  int Count(const std::string& line) const {
    int n = 0;
    for (const auto& entry : journal) n += entry == line ? 1 : 0;
    return n;
  }
  int Results() const {
    int n = 0;
    for (const auto& entry : journal) n += entry.rfind("result ", 0) == 0 ? 1 : 0;
    return n;
  }
  std::string LastVoice(const std::string& prefix = "voice ") const {
    for (auto it = journal.rbegin(); it != journal.rend(); ++it) {
      if (it->rfind(prefix, 0) == 0) return *it;
    }
    return "";
  }

  AssetOverlay assets;
  TempFolder data;
  // Values saved before the game starts (a setting, say).
  std::vector<std::pair<std::string, int>> saved;
  std::unique_ptr<engine::HeadlessDriver> driver;
  modules::fight::Fight* fight = nullptr;
  modules::fight::FightUIView* hud = nullptr;
  // "SHOW_TIME_OVER", "FIGHT_SHOW_PAUSE", "FIGHT_ADD_STAR", "FIGHT_REDO", "result N", "voice NAME".
  std::vector<std::string> journal;
  int matches = 0;

 private:
  void Journal() {
    Game* game = Game::Ins();
    for (const char* name : {mvc::Notf::SHOW_TIME_OVER, mvc::Notf::FIGHT_SHOW_PAUSE,
                             mvc::Notf::FIGHT_ADD_STAR, mvc::Notf::FIGHT_REDO, mvc::Notf::FIGHT_OVERFLOW}) {
      std::string line = name;
      game->RegNotf(name, qoro::Handler([this, line] { journal.push_back(line); }));
    }
    game->RegNotf(mvc::Notf::FIGHT_SHOW_RESULT,
                  qoro::Handler([this](int star) { journal.push_back("result " + std::to_string(star)); }));
    game->RegNotf(mvc::Notf::PLAY_VOICE,
                  qoro::Handler([this](std::string voice) { journal.push_back("voice " + voice); }));
    game->RegNotf(mvc::Notf::FIGHT_COLLECT_SUCCESS,
                  qoro::Handler([this](std::vector<engine::Ref<Element>>) { ++matches; }));
  }

  Shape shape_;
};

}  // namespace glint_test
