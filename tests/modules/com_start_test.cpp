#include "modules/com_start.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "compui/qo_comp_ui.h"
#include "config/cfgs/level_cfgs.h"
#include "config/lang/qo_lang.h"
#include "engine/core/headless_driver.h"
#include "engine/core/log.h"
#include "engine/platform/key_value_store.h"
#include "framework/game.h"
#include "gamedata/db.h"
#include "modules/game_start.h"
#include "modules/module_cfgs.h"
#include "support/temp_folder.h"

namespace {

using modules::ModuleCfgs;

engine::RuntimeOptions Screen(int width, int height, const glint_test::TempFolder& data) {
  engine::RuntimeOptions options;
  options.width = width;
  options.height = height;
  options.data_dir = data.path().string();
  return options;
}

TEST(ComStart, TheDesignWidthIsFixedAndTheHeightFollowsTheScreen) {
  struct Case {
    int width, height, design_h;
  } cases[] = {{720, 1280, 1333}, {1080, 1920, 1333}, {1080, 2340, 1625}, {1440, 3200, 1666}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    glint_test::TempFolder data;
    engine::HeadlessDriver driver(Screen(c.width, c.height, data));
    modules::StartGame(driver.runtime());
    EXPECT_EQ(qoro::compui::QoCompUI::W, 750);
    EXPECT_EQ(qoro::compui::QoCompUI::H, c.design_h);
  }
}

// What start-up brings up: the layers, the loading screen, saved data, the tables, the texts,
// the sound module and the home screen, and no play until a level starts.
TEST(ComStart, BringsUpTheGameAndNoPlay) {
  glint_test::TempFolder data;
  engine::HeadlessDriver driver(Screen(450, 800, data));
  Game* game = modules::StartGame(driver.runtime());
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(Game::Ins(), game);
  for (const char* name : {ModuleCfgs::LAYER, ModuleCfgs::LOADING, ModuleCfgs::SOUND, ModuleCfgs::MAINS})
    EXPECT_TRUE(game->HasModule(name)) << name;
  EXPECT_FALSE(game->HasModule(ModuleCfgs::FIGHT)) << "play waits for a level to start";
  EXPECT_NE(gamedata::DB::comm, nullptr);
  EXPECT_NE(gamedata::DB::time, nullptr);
  EXPECT_GT(LevelCfgs::MaxLevs, 0);
  EXPECT_NE(qoro::lang::QoLang::Get("FightLevs"), "FightLevs") << "the language table is read";

  // Modules name their objects as they register: the sound module is there before the home
  // screen is made, so sounds asked for while it builds are played.
  std::vector<std::string> order;
  for (const engine::GameObject* root : driver.scene().roots()) order.push_back(root->name());
  const auto sound = std::find(order.begin(), order.end(), ModuleCfgs::SOUND);
  const auto home = std::find(order.begin(), order.end(), ModuleCfgs::MAINS);
  ASSERT_NE(sound, order.end());
  ASSERT_NE(home, order.end());
  EXPECT_LT(sound - order.begin(), home - order.begin());
}

// Everything a run kept in statics goes with its runtime, so the next run starts clean.
TEST(ComStart, TheRunsStaticsEndWithItsRuntime) {
  glint_test::TempFolder data;
  {
    engine::HeadlessDriver driver(Screen(1080, 2340, data));
    modules::StartGame(driver.runtime());
    ASSERT_NE(gamedata::DB::comm, nullptr);
  }
  EXPECT_EQ(gamedata::DB::comm, nullptr);
  EXPECT_EQ(gamedata::DB::time, nullptr);
  EXPECT_EQ(LevelCfgs::MaxLevs, 0);
  EXPECT_EQ(LevelCfgs::Get(1), nullptr);
  EXPECT_EQ(qoro::lang::QoLang::Get("FightLevs"), "FightLevs");
  EXPECT_EQ(qoro::compui::QoCompUI::H, 1334);
  EXPECT_EQ(Game::Ins(), nullptr);
}

}  // namespace

// The edition of a run: --lang for that run only, else the player's saved choice, else at the
// first start the system's language, which is then kept; a saved value that is no edition is
// logged and read as none.
TEST(ComStart, TheLanguageComesFromTheRunTheSavedChoiceOrTheFirstStartsSystem) {
  struct Start {
    std::string locale;
    std::string lang;      // --lang
    std::string expected;  // in use
    std::string saved;     // the key after the start
  };
  struct Case {
    const char* name;
    std::string damaged;  // written to the key before the first start
    std::vector<Start> starts;
  } cases[] = {
      {"Chinese system", "", {{"zh_CN.UTF-8", "", "cn", "cn"}, {"en_US.UTF-8", "", "cn", "cn"}}},
      {"English system", "", {{"en_GB.UTF-8", "", "en", "en"}, {"zh_TW", "", "en", "en"}}},
      {"no system language", "", {{"", "", "cn", "cn"}}},
      {"--lang is for one run",
       "",
       {{"zh_CN", "en", "en", ""}, {"zh_CN", "", "cn", "cn"}, {"", "en", "en", "cn"}}},
      {"damaged choice", "klingon", {{"de_DE", "", "en", "en"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    glint_test::TempFolder data;
    if (!c.damaged.empty()) {
      engine::HeadlessDriver driver(Screen(450, 800, data));
      driver.runtime().Get<engine::KeyValueStore>().SetString(gamedata::DBSets::_saveKeys_SetLang, c.damaged);
    }
    for (const Start& start : c.starts) {
      engine::RuntimeOptions options = Screen(450, 800, data);
      options.locale = start.locale;
      options.lang = start.lang;
      engine::HeadlessDriver driver(options);
      engine::LogCapture log;
      modules::StartGame(driver.runtime());
      EXPECT_EQ(qoro::lang::QoLang::Lang(), start.expected) << start.locale << " --lang " << start.lang;
      EXPECT_EQ(
          driver.runtime().Get<engine::KeyValueStore>().GetString(gamedata::DBSets::_saveKeys_SetLang, ""),
          start.saved);
      EXPECT_EQ(qoro::lang::QoLang::Get("TitleSets"), start.expected == "en" ? "Settings" : "设置");
      EXPECT_EQ(log.Count(engine::LogLevel::kError, "klingon"), c.damaged.empty() ? 0 : 1);
    }
  }
}
