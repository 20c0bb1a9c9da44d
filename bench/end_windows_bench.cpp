// Opening a level-end window: a fresh copy of its template, Show, one frame, and the UI's
// draw list built for it (the first drawn frame; headless the list is what a back-end draws).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "compui/managers/qo_wind_ctrl.h"
#include "engine/core/headless_driver.h"
#include "engine/ui/ui_system.h"
#include "framework/game.h"
#include "modules/common/open_window.h"
#include "modules/common/shop_window.h"
#include "modules/fight/main/restult_window.h"
#include "modules/game_start.h"
#include "modules/layer/layer.h"
#include "modules/layer/layer_name.h"
#include "modules/layer/layer_ui_view.h"
#include "modules/module_cfgs.h"

namespace {

using qoro::compui::managers::QoWindCtrl;
using namespace modules::fight::main;
using namespace modules::common;

struct Scene {
  // The game set up the one way it starts (its home screen behind the window).
  Scene() : driver(Options()) {
    Game* game = modules::StartGame(driver.runtime());
    driver.Advance(1);
    auto* layer = dynamic_cast<modules::layer::Layer*>(game->GetModule(modules::ModuleCfgs::LAYER).Get());
    windows =
        layer->rootUI()->gameObject().FindChild(modules::layer::LayerName::POPOP)->GetComponent<QoWindCtrl>();
  }
  static engine::RuntimeOptions Options() {
    engine::RuntimeOptions options;
    options.width = 1080;
    options.height = 1920;
    options.data_dir = (std::filesystem::temp_directory_path() / "glint-bench-windows").string();
    return options;
  }
  // Closes what is open and lets it go.
  void Clear() {
    windows->Clear();
    driver.AdvanceSeconds(0.3f);
  }
  engine::HeadlessDriver driver;
  QoWindCtrl* windows = nullptr;
};

template <class T, class Show>
void OpenToFirstFrame(benchmark::State& state, const char* path, Show show) {
  Scene scene;
  engine::UiSystem& ui = scene.driver.runtime().Get<engine::UiSystem>();
  for (auto _ : state) {
    T* wind = OpenWind<T>(scene.driver.runtime(), path);
    show(*wind);
    scene.driver.Advance(1);
    benchmark::DoNotOptimize(ui.BuildRenderList());
    state.PauseTiming();
    scene.Clear();
    state.ResumeTiming();
  }
}

void BM_OpenResultWindow(benchmark::State& state) {
  OpenToFirstFrame<RestultWindow>(state, RestultWindow::PATH, [](RestultWindow& w) { w.Show(30); });
}
BENCHMARK(BM_OpenResultWindow)->Unit(benchmark::kMicrosecond);

void BM_OpenToolShop(benchmark::State& state) {
  OpenToFirstFrame<ShopWindow>(state, ShopWindow::PATH, [](ShopWindow& w) { w.Show(); });
}
BENCHMARK(BM_OpenToolShop)->Unit(benchmark::kMicrosecond);

}  // namespace
