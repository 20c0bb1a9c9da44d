#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/headless_driver.h"
#include "engine/tween/tweens.h"

namespace {

// Frames with many running tweens, as when a full pile of elements scales under the pointer.
void BM_FrameWithTweens(benchmark::State& state) {
  engine::HeadlessDriver driver;
  auto& tweens = driver.runtime().Get<engine::Tweens>();
  std::vector<engine::Transform*> transforms;
  for (int i = 0; i < state.range(0); ++i)
    transforms.push_back(&driver.scene().CreateObject("o")->transform());
  for (auto* transform : transforms)
    tweens.LocalScale(*transform, glm::vec3(2), 1).SetLoops(-1, engine::LoopType::kYoyo);
  for (auto _ : state) driver.Advance(1);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithTweens)->Arg(1000);

}  // namespace
