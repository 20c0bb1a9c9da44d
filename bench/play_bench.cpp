#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/field_bot.h"
#include "bench/bench_game.h"
#include "config/cfgs/level_cfgs.h"
#include "config/cfgs/model_cfgs.h"
#include "config/cfgs/table.h"
#include "engine/core/headless_driver.h"
#include "engine/physics/physics.h"
#include "modules/fight/core/factory.h"
#include "modules/fight/core/fight_field.h"

namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// A level table of 100 rows and a model table of 120 kinds: level 101 draws 106 kinds, 318
// elements.
void UseHundredLevels() {
  LevelCfgs::Reset();
  ModelCfgs::Reset();
  auto levels = std::make_shared<Table>();
  levels->name = "bench levels";
  Sheet& level_rows = levels->list.emplace_back();
  for (int level = 1; level <= 100; ++level)
    level_rows.list.push_back(Rows{{std::to_string(level), "1", "120"}});
  auto models = std::make_shared<Table>();
  models->name = "bench models";
  Sheet& model_rows = models->list.emplace_back();
  for (int kind = 1; kind <= 120; ++kind) model_rows.list.push_back(Rows{{std::to_string(kind)}});
  LevelCfgs::Parse(levels);
  ModelCfgs::Parse(models);
}

// Building a 318-element level: templates instantiated and dropped, then frames of 1/60 s until
// every body sleeps (10 simulated seconds at most).
void BM_BuildLevel318ToSettledPile(benchmark::State& state) {
  double build = 0, settle = 0, simulated = 0;
  std::size_t elements = 0;
  for (auto _ : state) {
    auto driver = glint_bench::StartedGame();
    UseHundredLevels();
    glint_bench::SaveLevel(driver->runtime(), 101);
    auto start = Clock::now();
    glint_bench::ShowFight();
    modules::fight::FightField* field = modules::fight::FightField::Find();
    const double built = Since(start);
    engine::Physics& physics = engine::Physics::Current();
    int frames = 0;
    while (physics.awakeBodyCount() > 0 && frames < 600) {
      driver->Advance(1);
      ++frames;
    }
    const double total = Since(start);
    state.SetIterationTime(total);
    build += built;
    settle += total - built;
    simulated += frames / 60.0;
    elements = field != nullptr ? static_cast<std::size_t>(field->factory()->GetLiveElementNums()) : 0;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["elements"] = static_cast<double>(elements);
  state.counters["build_ms"] = build / n * 1e3;
  state.counters["settle_ms"] = settle / n * 1e3;
  state.counters["settle_sim_s"] = simulated / n;
}
BENCHMARK(BM_BuildLevel318ToSettledPile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// The mean cost of one frame while the bot plays level 100 of the shipped tables from the drop
// to its end, its own choices included.
void BM_BotFrameLevel100(benchmark::State& state) {
  glint_bench::BotFrames frames;
  for (auto _ : state) {
    auto driver = glint_bench::StartedGame();
    glint_bench::SaveLevel(driver->runtime(), 100);
    glint_bench::ShowFight();
    if (modules::fight::FightField::Find() == nullptr) {
      state.SkipWithError("no field");
      return;
    }
    app::FieldBot bot(*driver);
    frames.Play(bot, state);
  }
  frames.Report(state);
  state.SetLabel(frames.result);
}
BENCHMARK(BM_BotFrameLevel100)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

namespace {

// "SHOW_MODULE" "Fight" to the end of the first frame, every element made: level 100 of the
// shipped tables (arg 0), or level 101 of a hundred-row table, 318 elements (arg 1).
void BM_ShowFightToFirstFrame(benchmark::State& state) {
  std::size_t elements = 0;
  for (auto _ : state) {
    auto driver = glint_bench::StartedGame();
    if (state.range(0) == 1) {
      UseHundredLevels();
      glint_bench::SaveLevel(driver->runtime(), 101);
    } else {
      glint_bench::SaveLevel(driver->runtime(), 100);
    }
    const auto start = Clock::now();
    glint_bench::ShowFight();
    driver->Advance(1);
    state.SetIterationTime(Since(start));
    modules::fight::FightField* field = modules::fight::FightField::Find();
    elements = field != nullptr ? static_cast<std::size_t>(field->factory()->GetLiveElementNums()) : 0;
  }
  state.counters["elements"] = static_cast<double>(elements);
}
BENCHMARK(BM_ShowFightToFirstFrame)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The worst single frame (1/60 s each) over the first three seconds of a 318-element level:
// the drop, the first contacts, the pile settling.
void BM_WorstFrameFirst3s318(benchmark::State& state) {
  double worst = 0, mean = 0;
  int worst_at = 0;
  for (auto _ : state) {
    auto driver = glint_bench::StartedGame();
    UseHundredLevels();
    glint_bench::SaveLevel(driver->runtime(), 101);
    glint_bench::ShowFight();
    double spent = 0;
    for (int frame = 0; frame < 180; ++frame) {
      const auto start = Clock::now();
      driver->Advance(1);
      const double seconds = Since(start);
      spent += seconds;
      if (seconds > worst) {
        worst = seconds;
        worst_at = frame;
      }
    }
    state.SetIterationTime(spent);
    mean += spent / 180;
  }
  state.counters["worst_frame_ms"] = worst * 1e3;
  state.counters["worst_at_frame"] = worst_at;
  state.counters["mean_frame_ms"] = mean / static_cast<double>(state.iterations()) * 1e3;
}
BENCHMARK(BM_WorstFrameFirst3s318)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
