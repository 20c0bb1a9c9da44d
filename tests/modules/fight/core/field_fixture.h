#pragma once

#include <gtest/gtest.h>

#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "config/cfgs/level_cfgs.h"
#include "config/cfgs/model_cfgs.h"
#include "config/cfgs/table.h"
#include "engine/core/headless_driver.h"
#include "engine/core/log.h"
#include "framework/game.h"
#include "framework/notf.h"
#include "gamedata/db.h"
#include "gamedata/db_comm.h"
#include "gamedata/saves.h"
#include "modules/fight/core/collect.h"
#include "modules/fight/core/element.h"
#include "modules/fight/core/factory.h"
#include "modules/fight/fight.h"
#include "modules/fight/fight_core_view.h"
#include "modules/game_start.h"
#include "modules/module_cfgs.h"
#include "support/temp_folder.h"

namespace glint_test {

// The game started as it always starts, headless, with the play module on the real field and
// element templates and level and model tables each test chooses (level 1 stands its elements
// in fixed rows, nothing falls).
class FieldTest : public ::testing::Test {
 public:
  using Level = std::pair<int, std::vector<int>>;

  engine::RuntimeOptions Seeded() const {
    engine::RuntimeOptions options;
    options.seed = 7;
    options.data_dir = folder.path().string();
    return options;
  }

  // The game is up and the play module made (not shown) first, so tests can listen before the
  // field opens and what making the module logs is not theirs.
  FieldTest() : driver(Seeded()) {
    modules::StartGame(driver.runtime());
    Game::Ins()->RegNotf(mvc::Notf::FIGHT_COLLECT_ALL, qoro::Handler([this] { cleared = true; }));
    Game::Ins()->Send(mvc::Notf::SHOW_MODULE, std::string(modules::ModuleCfgs::FIGHT), false);
  }

  // Levels numbered 1..n in order, and a model table of kinds 1..models.
  static void UseTables(const std::vector<std::vector<int>>& levels, int models = 120) {
    LevelCfgs::Reset();
    ModelCfgs::Reset();
    std::vector<std::vector<std::string>> level_rows;
    for (std::size_t i = 0; i < levels.size(); ++i) {
      std::string term;
      for (int kind : levels[i]) term += (term.empty() ? "" : ",") + std::to_string(kind);
      level_rows.push_back({std::to_string(i + 1), term, "120"});
    }
    std::vector<std::vector<std::string>> model_rows;
    for (int kind = 1; kind <= models; ++kind) model_rows.push_back({std::to_string(kind)});
    LevelCfgs::Parse(Make("cfgs/level_cfgs", level_rows));
    ModelCfgs::Parse(Make("cfgs/model_cfgs", model_rows));
  }

  static std::shared_ptr<const Table> Make(std::string name,
                                           const std::vector<std::vector<std::string>>& rows) {
    auto table = std::make_shared<Table>();
    table->name = std::move(name);
    Sheet& sheet = table->list.emplace_back();
    for (const auto& cells : rows) sheet.list.push_back(Rows{cells});
    return table;
  }

  // The saved level, as the saved data reads it from now on.
  void SaveLevel(int level) {
    gamedata::Saves(driver.runtime()).SetInt(gamedata::DBComm::_saveKeys_Levs, level);
    gamedata::DB::comm = std::make_unique<gamedata::DBComm>(driver.runtime());
  }

  // Saves `level` and shows the play module, which builds it.
  modules::fight::Fight& Open(int level) {
    SaveLevel(level);
    Game::Ins()->Send(mvc::Notf::SHOW_MODULE, std::string(modules::ModuleCfgs::FIGHT), true);
    fight = dynamic_cast<modules::fight::Fight*>(Game::Ins()->GetModule(modules::ModuleCfgs::FIGHT).Get());
    if (fight == nullptr || fight->core() == nullptr)
      throw std::runtime_error("the play module did not open");
    return *fight;
  }
  // Clears the field and builds `level` in it afresh.
  void Play(int level) {
    SaveLevel(level);
    fight->core()->Clear();
    fight->core()->Show();
  }
  // "FIGHT_COLLECT_ALL" came: the level was cleared.
  bool Cleared() const { return cleared; }

  Collect& bar() { return *fight->collect(); }
  Factory& factory() { return *fight->factory(); }

  // The nth element of a kind, in creation order.
  Element& Of(int kind, int nth = 0) {
    for (const auto& element : factory().elements()) {
      if (element && element->UUID() == kind && nth-- == 0) return *element;
    }
    throw std::runtime_error("no such element");
  }

  // A tap as the event system delivers it.
  static void TapOn(Element& element) { element.OnPointerClick(engine::PointerEventData{}); }

  // Journal lines: the name of each notification without arguments, "voice NAME" for each sound.
  void Record(const std::string& name) {
    Game::Ins()->RegNotf(name, qoro::Handler([this, name] { journal.push_back(name); }));
  }
  // Each "FIGHT_COLLECT_ELEMENT", as the journal line "collect".
  void RecordTaps() {
    Game::Ins()->RegNotf(mvc::Notf::FIGHT_COLLECT_ELEMENT,
                         qoro::Handler([this](engine::Ref<Element>) { journal.push_back("collect"); }));
  }
  void RecordVoices() {
    Game::Ins()->RegNotf(mvc::Notf::PLAY_VOICE,
                         qoro::Handler([this](std::string voice) { journal.push_back("voice " + voice); }));
  }
  // Each "FIGHT_COLLECT_SUCCESS" list (as addresses: the elements are gone soon after), and
  // the journal line "success".
  void RecordSuccesses() {
    Game::Ins()->RegNotf(mvc::Notf::FIGHT_COLLECT_SUCCESS,
                         qoro::Handler([this](std::vector<engine::Ref<Element>> list) {
                           std::vector<const Element*> sent;
                           for (const auto& e : list) sent.push_back(e.Get());
                           successes.push_back(sent);
                           journal.push_back("success");
                         }));
  }
  int Sent(const std::string& entry) const {
    int n = 0;
    for (const auto& line : journal) n += line == entry ? 1 : 0;
    return n;
  }

  void Frames(int n, float dt = 0.05f) { driver.Advance(n, dt); }

  // Where the bar's slot i holds an element.
  glm::vec3 Slot(int i) { return bar().slotPositions()[static_cast<std::size_t>(i)]; }

  TempFolder folder;
  engine::HeadlessDriver driver;
  modules::fight::Fight* fight = nullptr;
  bool cleared = false;
  std::vector<std::string> journal;
  std::vector<std::vector<const Element*>> successes;
};

}  // namespace glint_test
