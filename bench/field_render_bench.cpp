#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdlib>

#include "bench/bench_game.h"
#include "engine/platform/desktop_window.h"
#include "engine/render/renderer.h"

// The real play field drawn in a 450x800 window: level 100's pile settled, the HUD over it.
// Each iteration is one whole frame including the GPU's work (glFinish); the counters are the
// last frame's draw calls (of them, into the shadow map), meshes and triangles. Run under
// xvfb-run; on Mesa's software renderer the frame time is mostly fragment shading.
namespace {

void BM_WindowFrameLevel100(benchmark::State& state) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') {
    state.SkipWithError("no display: run under xvfb-run");
    return;
  }
  engine::Log::SetMinimumLevel(engine::LogLevel::kError);
  engine::RuntimeOptions options;
  options.seed = 1;
  options.data_dir = (std::filesystem::temp_directory_path() / "glintbox-bench-window").string();
  engine::HeadlessDriver driver(options);
  engine::WindowOptions window;
  window.vsync = false;
  window.audio = false;
  if (!driver.runtime().Get<engine::DesktopWindow>().Open(window)) {
    state.SkipWithError("no OpenGL 3.3 window");
    return;
  }
  modules::StartGame(driver.runtime());
  glint_bench::SaveLevel(driver.runtime(), 100);
  glint_bench::ShowFight();
  driver.Advance(150);  // the pile falls and settles
  for (auto _ : state) {
    driver.Advance(1);
    glFinish();
  }
  const engine::RenderStats stats = driver.runtime().Get<engine::Renderer>().stats();
  state.counters["draw_calls"] = stats.draw_calls;
  state.counters["shadow_draws"] = stats.shadow_draws;
  state.counters["meshes"] = stats.meshes;
  state.counters["triangles"] = stats.triangles;
}
BENCHMARK(BM_WindowFrameLevel100)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace
