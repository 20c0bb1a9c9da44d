#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/headless_driver.h"
#include "engine/core/log.h"
#include "engine/ui/ui_render_list.h"
#include "engine/ui/ui_system.h"
#include "framework/game.h"
#include "framework/mvc/qo_view.h"
#include "framework/notf.h"
#include "gamedata/db.h"
#include "modules/fight/core/factory.h"
#include "modules/fight/fight.h"
#include "modules/game_start.h"

namespace {

// The game started as the program starts it, up to its home screen, with one frame run and the
// UI's draw list built.
struct Home {
  engine::HeadlessDriver driver;
  Game* game = nullptr;

  explicit Home(engine::RuntimeOptions options) : driver(std::move(options)) {
    game = modules::StartGame(driver.runtime());
    Frame();
  }

  void Frame() {
    driver.Advance(1);
    engine::UiRenderList list;
    driver.runtime().Get<engine::UiSystem>().BuildRenderList(list);
    benchmark::DoNotOptimize(list.items.data());
  }
};

engine::RuntimeOptions Options(const std::filesystem::path& data) {
  engine::RuntimeOptions options;
  options.width = 1080;
  options.height = 1920;
  options.data_dir = data.string();
  return options;
}

std::filesystem::path DataFolder() {
  std::filesystem::path data = std::filesystem::temp_directory_path() / "glint-home-bench";
  std::filesystem::remove_all(data);
  std::filesystem::create_directories(data);
  return data;
}

// A new runtime every time: fresh asset store, saved data opened from the store file.
void BM_HomeFirstFrame(benchmark::State& state) {
  engine::Log::SetMinimumLevel(engine::LogLevel::kWarning);
  const std::filesystem::path data = DataFolder();
  for (auto _ : state) {
    auto home = std::make_unique<Home>(Options(data));
    benchmark::DoNotOptimize(home->game);
    state.PauseTiming();
    home.reset();
    state.ResumeTiming();
  }
}

// The home view parked by another main view (as while a level is played) and shown again.
void BM_HomeShownAgain(benchmark::State& state) {
  engine::Log::SetMinimumLevel(engine::LogLevel::kWarning);
  const std::filesystem::path data = DataFolder();
  Home home(Options(data));
  engine::GameObject* other = home.driver.scene().CreateObject("level", nullptr, true);
  other->AddComponent<qoro::mvc::QoView>();
  for (auto _ : state) {
    state.PauseTiming();
    home.game->Send(mvc::Notf::ADD_LAYER_UI, other, "mains");
    home.Frame();
    gamedata::DB::star->StarChange(3);
    state.ResumeTiming();
    home.game->Send(mvc::Notf::SHOW_MODULE, "MainUI", true);
    home.Frame();
  }
}

// Level 12 played, then left: the play module clears it and home is drawn.
void BM_HomeFromALevel(benchmark::State& state) {
  engine::Log::SetMinimumLevel(engine::LogLevel::kWarning);
  const std::filesystem::path data = DataFolder();
  Home home(Options(data));
  for (int level = 1; level < 12; ++level) gamedata::DB::comm->UpLevs();
  int elements = 0;
  for (auto _ : state) {
    state.PauseTiming();
    home.game->Send(mvc::Notf::SHOW_MODULE, std::string("Fight"), true);
    home.Frame();
    auto* fight = dynamic_cast<modules::fight::Fight*>(home.game->GetModule("Fight").Get());
    elements = fight != nullptr ? fight->factory()->GetLiveElementNums() : 0;
    state.ResumeTiming();
    home.game->Send(mvc::Notf::FIGHT_BACK_HOME);
    home.Frame();
  }
  state.counters["elements"] = elements;
}

}  // namespace

BENCHMARK(BM_HomeFromALevel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HomeFirstFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HomeShownAgain)->Unit(benchmark::kMicrosecond);
