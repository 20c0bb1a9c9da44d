/*
 * Measures two costs of the UI system, building the render list and one pointer raycast, over
 * scenes of 100 and 500 panels. Each benchmark builds its UiScene before the timed loop, so
 * creating the objects is not counted.
 */
#include <benchmark/benchmark.h>

#include "engine/core/headless_driver.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace {

// A canvas with `count` panels in rows of ten, each holding a button image and a label.
struct UiScene {
  engine::HeadlessDriver driver;
  engine::UiSystem* ui = nullptr;

  explicit UiScene(int count) {
    engine::GameObject* root = driver.scene().CreateObject("ui", nullptr, true);
    root->AddComponent<engine::Canvas>();
    ui = &driver.runtime().Get<engine::UiSystem>();
    for (int i = 0; i < count; ++i) {
      engine::GameObject* panel = root->CreateChild("panel", true);
      auto* rt = panel->rectTransform();
      rt->SetAnchorMin({0, 0});
      rt->SetAnchorMax({0, 0});
      // Ten columns and eighteen rows, 70 units apart: panel 37 sits at x 530, y 250. From panel
      // 180 the rows start again at the first, so with 500 panels several share each of these
      // places.
      rt->SetAnchoredPosition({40.0f + (i % 10) * 70.0f, 40.0f + (i / 10 % 18) * 70.0f});
      rt->SetSizeDelta({64, 64});
      panel->AddComponent<engine::Image>();
      panel->AddComponent<engine::Button>();
      engine::GameObject* label = panel->CreateChild("txt", true);
      label->rectTransform()->SetSizeDelta({64, 32});
      label->AddComponent<engine::Text>()->SetText("关卡 12");
    }
  }
};

void BM_UiRenderList(benchmark::State& state) {
  // Set before the scene is built, so that lines below warning level do not mix with the results.
  engine::Log::SetMinimumLevel(engine::LogLevel::kWarning);
  UiScene scene(static_cast<int>(state.range(0)));
  engine::UiRenderList list;
  for (auto _ : state) {
    scene.ui->BuildRenderList(list);
    benchmark::DoNotOptimize(list.items.data());
  }
  state.counters["items"] = static_cast<double>(list.items.size());
}
BENCHMARK(BM_UiRenderList)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

void BM_UiRaycast(benchmark::State& state) {
  UiScene scene(static_cast<int>(state.range(0)));
  float x = 0;
  for (auto _ : state) {
    // Sweeps the pointer in steps of 7: 7, 14 and so on to 441, then back to 0, so the hits vary
    // between iterations.
    x = x > 440 ? 0 : x + 7;
    benchmark::DoNotOptimize(scene.ui->Raycast({x, 100}));
  }
}
BENCHMARK(BM_UiRaycast)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
