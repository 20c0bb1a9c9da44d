/*
 * Starts the game headless through app::Launch and checks the result in the state JSON and in the
 * saved data. Two drivers run one after the other on the same temporary folder, so the second sees
 * only what the first one wrote to disk.
 */
#include "app/launch.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/app_options.h"
#include "app/game_state.h"
#include "engine/core/headless_driver.h"
#include "framework/game.h"
#include "gamedata/db.h"
#include "modules/module_cfgs.h"
#include "support/temp_folder.h"

namespace {

engine::RuntimeOptions Saved(const glint_test::TempFolder& data) {
  engine::RuntimeOptions options;
  options.data_dir = data.path().string();
  return options;
}

// `glintbox --field 7 --state`: the level is saved, play shows it, and the state line says so.
TEST(Launch, AFieldLevelIsSavedPlayedAndReadBackInTheState) {
  glint_test::TempFolder data;
  {
    // The enclosing scope ends this driver before the next one opens the same data folder.
    engine::HeadlessDriver driver(Saved(data));
    app::AppOptions options;
    options.field = 7;
    ASSERT_NE(app::Launch(driver.runtime(), options), nullptr);
    driver.Advance(10);
    EXPECT_TRUE(Game::Ins()->HasModule(modules::ModuleCfgs::FIGHT));
    const nlohmann::json state = nlohmann::json::parse(app::GameStateJson());
    EXPECT_EQ(state["level"], 7);
    EXPECT_EQ(state["power"], 5);
    EXPECT_EQ(state["stars"], 0);
    EXPECT_TRUE(state["popop"].is_array());
    EXPECT_TRUE(state["alert"].is_array());
    const auto& modules = state["modules"];
    for (const char* name : {"Layer", "Loading", "Sound", "Fight"})
      EXPECT_NE(std::find(modules.begin(), modules.end(), name), modules.end()) << name;
  }
  // The next start reads the level the first one saved.
  engine::HeadlessDriver again(Saved(data));
  // The default options ask for no level here, so the 7 read below can only come from the save.
  app::Launch(again.runtime(), app::AppOptions{});
  EXPECT_EQ(gamedata::DB::comm->Levs(), 7);
}

}  // namespace
