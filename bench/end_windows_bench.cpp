// Opening a level-end window: a fresh copy of its template, Show, one frame, and the UI's
// draw list built for it (the first drawn frame; headless the list is what a back-end draws).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "compui/compui_components.h"
#include "compui/managers/qo_wind_ctrl.h"
#include "compui/qo_comp_ui.h"
#include "config/asset_ctrl.h"
#include "config/cfgs/locks_cfgs.h"
#include "config/cfgs/sound_cfgs.h"
#include "engine/assets/component_registry.h"
#include "engine/core/headless_driver.h"
#include "engine/core/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"
#include "framework/game.h"
#include "gamedata/db.h"
#include "modules/common/open_window.h"
#include "modules/common/shop_window.h"
#include "modules/fight/main/restult_window.h"
#include "modules/layer/layer.h"
#include "modules/module_components.h"

namespace {

using namespace modules::fight::main;
using namespace modules::common;

struct Scene {
  Scene() : driver(Options()) {
    static const bool registered = [] {
      qoro::compui::RegisterCompuiComponents(engine::ComponentRegistry::Global());
      modules::RegisterModuleComponents(engine::ComponentRegistry::Global());
      return true;
    }();
    (void)registered;
    qoro::compui::QoCompUI::W = 750;
    qoro::compui::QoCompUI::H = 750 * engine::Screen::height() / engine::Screen::width();
    engine::Scene& scene = driver.scene();
    engine::GameObject* ui = scene.CreateObject("RootUI", nullptr, true);
    ui->AddComponent<engine::Canvas>();
    engine::GameObject* flat = scene.CreateObject("Root2D");
    engine::GameObject* world = scene.CreateObject("Root3D");
    Game::SetStartCommand(nullptr);
    scene.CreateObject("Game")->AddComponent<Game>();
    auto* layer = scene.CreateObject("Layer")->AddComponent<modules::layer::Layer>();
    layer->InitRoot(&ui->transform(), &flat->transform(), &world->transform());
    using com::qoro::core::AssetCtrl;
    cfgs::SoundCfgs::Parse(AssetCtrl::GetTb("cfgs/sound_cfgs"));
    cfgs::LocksCfgs::Parse(AssetCtrl::GetTb("cfgs/locks_cfgs"));
    gamedata::DB::Init();
    windows = ui->FindChild("popop")->GetComponent<qoro::compui::managers::QoWindCtrl>();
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
  qoro::compui::managers::QoWindCtrl* windows = nullptr;
};

template <class T, class Show>
void OpenToFirstFrame(benchmark::State& state, const char* path, Show show) {
  Scene scene;
  engine::UiSystem& ui = scene.driver.runtime().Get<engine::UiSystem>();
  for (auto _ : state) {
    T* wind = OpenWind<T>(path);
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
