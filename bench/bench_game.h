#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/headless_driver.h"
#include "engine/core/log.h"
#include "framework/game.h"
#include "framework/notf.h"
#include "gamedata/db.h"
#include "gamedata/saves.h"
#include "modules/game_start.h"
#include "modules/module_cfgs.h"

namespace glint_bench {

// A headless runtime (seed 1, quiet log) with the game started the one way it starts.
inline std::unique_ptr<engine::HeadlessDriver> StartedGame() {
  engine::Log::SetMinimumLevel(engine::LogLevel::kWarning);
  engine::RuntimeOptions options;
  options.seed = 1;
  options.data_dir = (std::filesystem::temp_directory_path() / "glintbox-bench").string();
  auto driver = std::make_unique<engine::HeadlessDriver>(options);
  modules::StartGame(driver->runtime());
  return driver;
}

// Saves `level` as the level to play, as the saved data reads it from now on.
inline void SaveLevel(int level) {
  gamedata::Saves::SetInt(gamedata::DBComm::_saveKeys_Levs, level);
  gamedata::DB::comm = std::make_unique<gamedata::DBComm>();
}

// "SHOW_MODULE" "Fight": the play module builds the saved level.
inline void ShowFight() {
  Game::Ins()->Send(mvc::Notf::SHOW_MODULE, std::string(modules::ModuleCfgs::FIGHT), true);
}

}  // namespace glint_bench
