#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "app/field_bot.h"
#include "engine/core/headless_driver.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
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
inline void SaveLevel(engine::Runtime& runtime, int level) {
  gamedata::Saves(runtime).SetInt(gamedata::DBComm::_saveKeys_Levs, level);
  gamedata::DB::comm = std::make_unique<gamedata::DBComm>(runtime);
}

// "SHOW_MODULE" "Fight": the play module builds the saved level.
inline void ShowFight() {
  Game::Ins()->Send(mvc::Notf::SHOW_MODULE, std::string(modules::ModuleCfgs::FIGHT), true);
}

// Frames the bot plays, each timed on its own: the mean and worst over every iteration.
struct BotFrames {
  double worst = 0;
  double spent = 0;
  std::uint64_t frames = 0;
  std::string result;

  // Plays the level on show to its end; the time of its frames is the iteration's time.
  void Play(app::FieldBot& bot, benchmark::State& state) {
    double run = 0;
    for (bool going = true; going;) {
      const auto start = std::chrono::steady_clock::now();
      going = bot.Frame();
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      worst = std::max(worst, seconds);
      run += seconds;
      ++frames;
    }
    state.SetIterationTime(run);
    spent += run;
    result = bot.report().result;
  }

  void Report(benchmark::State& state) const {
    state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["mean_frame_ms"] = spent / static_cast<double>(frames) * 1e3;
    state.counters["worst_frame_ms"] = worst * 1e3;
  }
};

}  // namespace glint_bench
