#pragma once

#include "engine/assets/texture.h"
#include "engine/render/render_frame.h"
#include "engine/render/render_stats.h"

namespace engine {

// Draws a RenderFrame somewhere. The null back-end draws nothing; the GL one draws into the
// window's current context.
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual void Draw(const RenderFrame& frame) = 0;
  virtual const RenderStats& stats() const = 0;
  // The picture just drawn, RGBA rows bottom-up; empty when nothing is drawn anywhere.
  virtual Texture ReadPixels() { return {}; }
};

}  // namespace engine
