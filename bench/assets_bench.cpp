/*
 * Times the steps that turn asset data into live objects: parsing a template, building its object
 * tree, instantiating it in a scene, and decoding PNG pictures. The template benchmarks work on
 * the same 50-object window, so their times can be set side by side. Input is prepared before each
 * timed loop, which leaves the step itself on the clock.
 */
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/image_decoder.h"
#include "engine/assets/template_builder.h"
#include "engine/core/color.h"
#include "engine/core/headless_driver.h"
#include "engine/core/log.h"

namespace {

// Stands in for a typical UI component: a few scalars, a colour, a text and a reference.
class Widget : public engine::Component {
 public:
  // These field names are the keys WindowOf50 writes under "fields", so the two lists have to
  // change together.
  static void Describe(engine::ComponentType<Widget>& type) {
    type.Name("bench.Widget")
        .Field("alpha", &Widget::alpha_)
        .Field("color", &Widget::color_)
        .Field("label", &Widget::label_)
        .Field("order", &Widget::order_)
        .Field("target", &Widget::target_);
  }

 private:
  float alpha_ = 1;
  engine::Color color_;
  std::string label_;
  int order_ = 0;
  engine::Ref<engine::GameObject> target_;
};

// A window of 50 objects: a root, 7 panels of 6 rows, each with a widget; one row in seven
// starts inactive.
nlohmann::json WindowOf50() {
  // Each object's target is "..", a path relative to the object, so the reference is given as text
  // in the template.
  auto object = [](const std::string& name, int order) {
    return nlohmann::json{
        {"name", name},
        {"rectTransform", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {-20, 80}}}},
        {"components",
         {{{"type", "bench.Widget"},
           {"fields",
            {{"alpha", 0.8},
             {"color", "#FFCC00FF"},
             {"label", name},
             {"order", order},
             {"target", ".."}}}}}}};
  };
  nlohmann::json root = object("Window", 0);
  // The root has no parent in the template for ".." to name, so its target is an absolute path to
  // the last row made.
  root["components"][0]["fields"]["target"] = "/panel6/row5";
  root["children"] = nlohmann::json::array();
  // The root has order 0. Numbering then runs through each panel and its rows: panel0 is 1, its
  // rows are 2 to 7, and panel1 is 8.
  int count = 1;
  for (int p = 0; p < 7; ++p) {
    nlohmann::json panel = object("panel" + std::to_string(p), count++);
    panel["children"] = nlohmann::json::array();
    for (int r = 0; r < 6; ++r) {
      nlohmann::json row = object("row" + std::to_string(r), count++);
      // The fourth row of each panel, so 7 of the 42 rows start inactive.
      if (r == 3) row["active"] = false;
      panel["children"].push_back(row);
    }
    // push_back copies the panel, so its rows have to be in it by now.
    root["children"].push_back(panel);
  }
  return root;  // 1 + 7 + 42 = 50 objects
}

// Raises the log level first, to keep lesser messages out of the timings; the setting is global
// and stays after the fixture is gone. The template is parsed once and shared by the iterations.
struct Fixture {
  Fixture() {
    engine::Log::SetMinimumLevel(engine::LogLevel::kWarning);
    registry.Register<Widget>();
    window = engine::ParseTemplate(WindowOf50(), "bench/Window");
  }
  engine::ComponentRegistry registry;
  std::shared_ptr<const engine::ObjectTemplate> window;
};

void BM_ParseTemplate50(benchmark::State& state) {
  nlohmann::json json = WindowOf50();
  for (auto _ : state) benchmark::DoNotOptimize(engine::ParseTemplate(json, "bench/Window"));
}
BENCHMARK(BM_ParseTemplate50);

void BM_BuildTemplate50(benchmark::State& state) {
  Fixture fixture;
  for (auto _ : state) {
    // The tree is freed at the end of each pass, so its teardown is part of the measured time.
    auto tree = engine::BuildTemplate(*fixture.window, fixture.registry, nullptr);
    benchmark::DoNotOptimize(tree.get());
  }
  // Counts objects, not windows, so the reported rate is objects per second.
  state.SetItemsProcessed(state.iterations() * fixture.window->objectCount());
}
BENCHMARK(BM_BuildTemplate50);

// Build plus adoption into the scene (creation hooks); instances are torn down off the clock.
void BM_InstantiateTemplate50(benchmark::State& state) {
  Fixture fixture;
  engine::HeadlessDriver driver;
  int live = 0;
  for (auto _ : state) {
    engine::GameObject* window =
        engine::InstantiateTemplate(*fixture.window, driver.scene(), nullptr, fixture.registry, nullptr);
    benchmark::DoNotOptimize(window);
    // Up to 64 windows, 3200 objects, pile up before a cleanup, so the timer is paused seldom. The
    // frame advanced after Destroy falls in the pause as well.
    if (++live == 64) {
      state.PauseTiming();
      for (engine::GameObject* root : driver.scene().roots()) engine::Destroy(root);
      driver.Advance(1);
      live = 0;
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations() * fixture.window->objectCount());
}
BENCHMARK(BM_InstantiateTemplate50);

// Every picture the game ships, decoded once per iteration: the start-up cost of the decoder.
void BM_DecodeShippedPictures(benchmark::State& state) {
  engine::HeadlessDriver driver;
  std::vector<std::vector<std::uint8_t>> files;
  std::size_t pixels = 0;
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(engine::AssetStore::Current().root())) {
    if (entry.path().extension() != ".png") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    // The files are read into memory ahead of the loop, so disk access is not measured.
    files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  for (auto _ : state) {
    // Reset on each pass, so the counter reports the pixels of one pass and not the sum of them
    // all.
    pixels = 0;
    for (const auto& bytes : files) {
      std::string error;
      auto texture = engine::DecodePng(bytes, "bench", error);
      // Width is widened before the multiplication, so the product is formed in size_t. A picture
      // that fails to decode adds no pixels but still counts in "pictures".
      if (texture) pixels += static_cast<std::size_t>(texture->width) * texture->height;
    }
  }
  state.counters["pictures"] = static_cast<double>(files.size());
  state.counters["Mpx"] = static_cast<double>(pixels) / 1e6;
}
BENCHMARK(BM_DecodeShippedPictures)->Unit(benchmark::kMillisecond);

}  // namespace
