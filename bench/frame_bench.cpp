/*
 * Measures what advancing a headless driver by one frame costs, first with nothing added to the
 * scene and then with a thousand objects whose component turns its transform by one degree in each
 * update.
 */
#include <benchmark/benchmark.h>

#include "engine/core/headless_driver.h"
#include "engine/core/log.h"

namespace {

class Spinner : public engine::Component {
 protected:
  void Update() override { transform().SetLocalEulerAngles({0, angle_ += 1.0f, 0}); }

 private:
  float angle_ = 0;
};

void BM_EmptyFrame(benchmark::State& state) {
  engine::HeadlessDriver driver;
  for (auto _ : state) driver.Advance(1);
}
BENCHMARK(BM_EmptyFrame);

void BM_FrameWithUpdatingObjects(benchmark::State& state) {
  engine::HeadlessDriver driver;
  for (int i = 0; i < state.range(0); ++i) driver.scene().CreateObject("o")->AddComponent<Spinner>();
  for (auto _ : state) driver.Advance(1);
  // One item is one object in one frame.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithUpdatingObjects)->Arg(1000);

}  // namespace
