/*
 * Times one physics step, or one camera ray, against piles of elements dropped into the play
 * field. Field starts the game in a headless runtime and drops the pile; the benchmarks then call
 * the physics step directly instead of advancing whole frames, so rendering and game logic stay
 * out of the figures. The step benchmarks feed their own clock readings to the library as manual
 * time and also report the slowest step, which a mean would hide.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>

#include "../tests/support/field_pile.h"
#include "engine/core/headless_driver.h"
#include "engine/core/log.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "modules/game_start.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Field {
  // Declared before the pile so that it is destroyed after it, as members go in reverse order.
  std::unique_ptr<engine::HeadlessDriver> driver;
  glint_test::FieldPile pile;
  engine::Physics* physics = nullptr;

  explicit Field(int count) {
    engine::Log::SetMinimumLevel(engine::LogLevel::kWarning);
    engine::RuntimeOptions options;
    options.width = 1080;
    options.height = 2160;
    options.seed = 1;
    options.data_dir = (std::filesystem::temp_directory_path() / "glintbox-bench-physics").string();
    driver = std::make_unique<engine::HeadlessDriver>(options);
    // The game set up the one way it starts, so the field's parts find their types and facade.
    modules::StartGame(driver->runtime());
    physics = &driver->runtime().Get<engine::Physics>();
    pile = glint_test::FieldPile::Drop(count, 11);
  }

  // Returns seconds, the unit SetIterationTime expects.
  double TimedStep() {
    auto start = Clock::now();
    physics->OnFixedStep(0.02f);
    return std::chrono::duration<double>(Clock::now() - start).count();
  }
};

// Takes the worst time in seconds: 0.004 is reported as 4 ms. Reads range(0), so the benchmark
// must be registered with an Arg.
void Report(benchmark::State& state, double worst) {
  state.counters["worst_ms"] = worst * 1e3;
  state.counters["elements"] = static_cast<double>(state.range(0));
}

// One fixed step while a freshly dropped level falls and settles (its first 3 s, repeated).
void BM_FieldStepSettling(benchmark::State& state) {
  auto field = std::make_unique<Field>(static_cast<int>(state.range(0)));
  double worst = 0;
  int step = 0;
  for (auto _ : state) {
    // Step 151 would run past the 3 s (150 * 0.02), so a new pile is dropped and that step counts
    // as its first.
    if (++step > 150) {
      state.PauseTiming();
      field = std::make_unique<Field>(static_cast<int>(state.range(0)));
      step = 1;
      state.ResumeTiming();
    }
    double seconds = field->TimedStep();
    worst = std::max(worst, seconds);
    state.SetIterationTime(seconds);
  }
  Report(state, worst);
}
BENCHMARK(BM_FieldStepSettling)
    ->Arg(30)
    ->Arg(90)
    ->Arg(150)
    ->Arg(318)
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// One fixed step once the pile has settled and gone to sleep.
void BM_FieldStepAtRest(benchmark::State& state) {
  Field field(static_cast<int>(state.range(0)));
  // Runs at least 50 steps (1 s) whatever the awake count, and at most 1500 (30 s).
  for (int i = 0; i < 1500 && (i < 50 || field.physics->awakeBodyCount() > 0); ++i)
    field.physics->OnFixedStep(0.02f);
  // Above zero when the pile was still moving at the step limit.
  state.counters["awake"] = static_cast<double>(field.physics->awakeBodyCount());
  double worst = 0;
  for (auto _ : state) {
    double seconds = field.TimedStep();
    worst = std::max(worst, seconds);
    state.SetIterationTime(seconds);
  }
  Report(state, worst);
}
BENCHMARK(BM_FieldStepAtRest)
    ->Arg(30)
    ->Arg(90)
    ->Arg(150)
    ->Arg(318)
    ->Arg(1000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A pointer raycast through the field camera into a settled pile of 318.
void BM_PointerRaycast(benchmark::State& state) {
  Field field(318);
  for (int i = 0; i < 500; ++i) field.physics->OnFixedStep(0.02f);
  engine::Camera* camera = field.pile.field->Find("camera")->GetComponent<engine::Camera>();
  int hits = 0;
  float x = 0;
  for (auto _ : state) {
    // Sweeps the tap across the 1080-wide screen: 37, 74 and so on to 1036, then back to 100.
    x = x > 1000 ? 100 : x + 37;
    engine::Ray ray = camera->ScreenPointToRay({x, 1100});
    hits += field.physics->Raycast(ray, 100.0f) ? 1 : 0;
  }
  benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_PointerRaycast)->Unit(benchmark::kMicrosecond);

}  // namespace
