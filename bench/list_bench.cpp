/*
 * Measures how a lazily filled list of a thousand rows coasts after a fling. Each iteration builds
 * a new driver, UI root and list, then plays a scripted drag that is not timed. The frames after
 * the release are timed one by one, and their sum becomes the iteration's manual time. The worst
 * and mean frame are taken over all iterations.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "compui/compui_components.h"
#include "compui/qo_arts.h"
#include "compui/qo_comp_ui.h"
#include "compui/qo_grid.h"
#include "compui/qo_list.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/object_template.h"
#include "engine/core/game_object.h"
#include "engine/core/headless_driver.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

namespace {

using Clock = std::chrono::steady_clock;
using qoro::compui::QoGrid;
using qoro::compui::QoList;

// A 630 x 470 list, as on the gallery's list page, over the gallery's row template.
constexpr const char* kList = R"({
  "name": "rows", "rectTransform": {"sizeDelta": [630, 470]},
  "components": [{"type": "Image", "fields": {"sprite": "module/common/texture/panel_inner", "type": "sliced"}},
                 {"type": "QoList"}],
  "children": [{"name": "QoGrid", "rectTransform": {}, "components": [{"type": "QoGrid", "fields": {"_lens": 1, "_gapY": 8}}]}]
})";

// One frame of a thousand-row list while it coasts after a fling: the drag is a fast upward
// swipe, then every frame until the list rests (or three seconds) is timed.
void BM_ThousandRowListFlung(benchmark::State& state) {
  engine::Log::SetMinimumLevel(engine::LogLevel::kWarning);
  // Has to come before the template is instantiated, since kList names its components by type
  // string, such as "QoList" and "QoGrid".
  qoro::compui::RegisterCompuiComponents(engine::ComponentRegistry::Global());
  double worst = 0, spent = 0;
  std::uint64_t frames = 0;
  int objects = 0;
  float travel = 0;
  for (auto _ : state) {
    engine::RuntimeOptions options;
    options.width = 750;
    options.height = 1334;
    engine::HeadlessDriver driver(options);
    // Same size as the window above, so that UI units and pointer pixels agree: 60 px a frame at
    // 60 frames a second is 3600 units a second.
    qoro::compui::QoCompUI::W = 750;
    qoro::compui::QoCompUI::H = 1334;
    engine::GameObject* ui = driver.scene().CreateObject("RootUI", nullptr, true);
    ui->AddComponent<engine::Canvas>();
    auto parsed = engine::ParseTemplateText(kList, "bench/list");
    auto* list = engine::AssetStore::Current().Instantiate(*parsed, ui)->GetComponent<QoList>();
    QoGrid* grid = list->Grid();
    // The first callback makes a row object under the grid; the second fills a row for a given
    // index. Keeping them apart lets the row_objects counter show how many objects serve the
    // thousand rows.
    grid->SetItemStyle(
        [grid] {
          engine::GameObject* row =
              engine::AssetStore::Current().Instantiate("module/gallery/ListRow", &grid->gameObject());
          return row->rectTransform();
        },
        [](QoGrid::Item* item, int index) {
          // A negative index stands for no row, so there is nothing to fill in.
          if (index < 0) return;
          item->gameObject().Find("title")->GetComponent<engine::Text>()->SetText("Row " +
                                                                                  std::to_string(index + 1));
          item->gameObject().Find("num")->GetComponent<qoro::compui::QoArts>()->SetStrs(
              std::to_string(index + 1));
        });
    list->SetLazyData(1000);
    driver.Advance(2);

    // 60 px a frame upwards for ten frames: 3600 units a second at release.
    glm::vec2 at(375, 500);
    driver.PointerDown(at);
    // Gives the press a frame of its own before the pointer starts to move.
    driver.Advance(1);
    for (int i = 0; i < 11; ++i) {
      at.y += 60;
      driver.PointerMove(at);
      driver.Advance(1);
    }
    driver.PointerUp(at);
    double run = 0;
    // The release has not had a frame yet, so the first timed frame is the one that handles it.
    // That is why a speed of zero does not end the loop at i == 0. The cap of 180 frames is three
    // seconds at 60 frames a second.
    for (int i = 0; i < 180; ++i) {
      const auto start = Clock::now();
      driver.Advance(1);
      const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
      worst = std::max(worst, seconds);
      run += seconds;
      ++frames;
      if (list->speed().y == 0 && i > 0) break;
    }
    // These two are overwritten in each iteration, so the counters show the last run, while worst,
    // spent and frames build up over all of them.
    objects = grid->gameObject().childCount();
    travel = list->nows();
    state.SetIterationTime(run);
    spent += run;
  }
  state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
  state.counters["mean_frame_ms"] = spent / static_cast<double>(frames) * 1e3;
  state.counters["worst_frame_ms"] = worst * 1e3;
  state.counters["row_objects"] = objects;
  state.counters["travel_units"] = travel;
}
BENCHMARK(BM_ThousandRowListFlung)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
