#pragma once

namespace engine {

// What the last frame cost the GPU side, for the benchmark and the on-screen counter.
struct RenderStats {
  int draw_calls = 0;
  int shadow_draws = 0;  // of the draw calls, those into the shadow map
  int triangles = 0;
  int meshes = 0;
  int ui_batches = 0;
  int texts_rasterised = 0;  // text runs laid out and drawn anew (cache misses)
};

}  // namespace engine
