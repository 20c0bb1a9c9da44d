/*
 * Times the renderer on a synthetic scene at three element counts, once for gathering the draw
 * data on the CPU and once for whole frames in a real window. Both benchmarks fill their scene
 * through BuildScene, so their figures describe the same content. The window variant reports
 * itself as skipped when there is no display or the window cannot be opened.
 */
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/headless_driver.h"
#include "engine/core/log.h"
#include "engine/platform/desktop_window.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/outline.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

// Frame cost of the renderer with a play field of N elements and a HUD-sized UI. The frame
// benchmarks need a display (run under xvfb-run); gathering alone does not.
namespace {

using engine::GameObject;

// Positions, angles and colours all derive from the index, so a given count produces the same
// scene on each run.
void BuildScene(engine::Scene& scene, int elements) {
  GameObject* eye = scene.CreateObject("camera");
  eye->transform().SetPosition({0, 14, -7});
  eye->transform().SetEulerAngles({63.4f, 0, 0});
  auto* camera = eye->AddComponent<engine::Camera>();
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(7.5f);
  scene.CreateObject("sun")->AddComponent<engine::Light>();

  // Four meshes are shared by all elements, which take them in turn by i % 4.
  const std::shared_ptr<engine::Mesh> meshes[] = {
      std::make_shared<engine::Mesh>(engine::shapes::RoundedBox(glm::vec3(0.8f), 0.15f)),
      std::make_shared<engine::Mesh>(engine::shapes::Sphere(glm::vec3(0.8f))),
      std::make_shared<engine::Mesh>(engine::shapes::Cylinder(glm::vec3(0.8f))),
      std::make_shared<engine::Mesh>(
          engine::shapes::Prism(engine::shapes::Star(5), glm::vec3(0.8f, 0.3f, 0.8f)))};
  for (int i = 0; i < elements; ++i) {
    GameObject* element = scene.CreateObject("element");
    // Fills layers of 7 x 7: i % 7 picks x, (i / 7) % 7 picks z and i / 49 the height. Element 57
    // lands in column 1, row 1, layer 1, at (-1.7, 1.2, -2.1).
    element->transform().SetPosition(
        {-2.5f + (i % 7) * 0.8f, 0.4f + (i / 49) * 0.8f, -3 + ((i / 7) % 7) * 0.9f});
    element->transform().SetEulerAngles({i * 37.0f, i * 53.0f, 0});
    element->AddComponent<engine::MeshFilter>()->SetMesh(meshes[i % 4]);
    // The step of 4099 gives each element its own colour; at 318 elements the sum still fits in 24
    // bits.
    element->AddComponent<engine::MeshRenderer>()->material().color = engine::Color::Hex(0x3080F0 + i * 4099);
    if (i == 0) element->AddComponent<engine::Outline>();
  }

  GameObject* ui = scene.CreateObject("ui", nullptr, true);
  ui->AddComponent<engine::Canvas>();
  for (int i = 0; i < 40; ++i) {
    GameObject* node = ui->CreateChild("icon", true);
    // Eight icons to a row, so the 40 fill five rows, with x from -300 to 260 and y from -500 to
    // -140.
    node->rectTransform()->SetAnchoredPosition({-300 + (i % 8) * 80.0f, -500 + (i / 8) * 90.0f});
    node->rectTransform()->SetSizeDelta({70, 70});
    node->AddComponent<engine::Image>();
  }
  for (int i = 0; i < 10; ++i) {
    GameObject* node = ui->CreateChild("label", true);
    node->rectTransform()->SetAnchoredPosition({0, 200 + i * 60.0f});
    node->rectTransform()->SetSizeDelta({600, 50});
    // Each label has a different string, mixing Chinese and Latin characters.
    node->AddComponent<engine::Text>()->SetText("第 " + std::to_string(i + 1) + " 关 Level");
  }
}

void BM_GatherFrame(benchmark::State& state) {
  engine::Log::SetMinimumLevel(engine::LogLevel::kError);
  engine::HeadlessDriver driver;
  BuildScene(driver.scene(), static_cast<int>(state.range(0)));
  // Runs one full frame first, so that gathering is measured on a scene that has already been
  // updated.
  driver.Advance(1);
  auto& renderer = driver.runtime().Get<engine::Renderer>();
  for (auto _ : state) benchmark::DoNotOptimize(renderer.Gather().meshes.size());
}
BENCHMARK(BM_GatherFrame)->Arg(30)->Arg(90)->Arg(318)->Unit(benchmark::kMicrosecond);

// One whole frame in a 450x800 window: input, update, gathering, GL submission, the GPU's
// work (glFinish) and the swap.
void BM_WindowFrame(benchmark::State& state) {
  engine::Log::SetMinimumLevel(engine::LogLevel::kError);
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') {
    state.SkipWithError("no display: run under xvfb-run");
    return;
  }
  engine::HeadlessDriver driver;
  engine::WindowOptions options;
  // With vsync on, the swap would wait for the display's refresh and hide the real frame cost.
  options.vsync = false;
  options.audio = false;
  if (!driver.runtime().Get<engine::DesktopWindow>().Open(options)) {
    state.SkipWithError("no OpenGL 3.3 window");
    return;
  }
  BuildScene(driver.scene(), static_cast<int>(state.range(0)));
  // Two untimed frames absorb first-use work such as uploads.
  driver.Advance(2);
  for (auto _ : state) {
    driver.Advance(1);
    // GL calls may return before the GPU has run them; waiting here charges each frame's work to
    // its own iteration.
    glFinish();
  }
  // Read after the loop, so the counters describe a single frame and not a sum.
  engine::RenderStats stats = driver.runtime().Get<engine::Renderer>().stats();
  state.counters["draw_calls"] = stats.draw_calls;
  state.counters["triangles"] = stats.triangles;
}
// Wall-clock time is used because a thread blocked in glFinish may use little CPU time.
BENCHMARK(BM_WindowFrame)->Arg(30)->Arg(90)->Arg(318)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
