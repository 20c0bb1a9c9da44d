#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/subsystem.h"
#include "engine/render/render_backend.h"
#include "engine/render/render_frame.h"
#include "engine/ui/ui_render_list.h"

namespace engine {

class Runtime;

// Gathers each frame's picture as plain data (cameras, lit meshes, the UI's render list)
// and hands it to the back-end. Without a back-end (headless) nothing is gathered or drawn.
// The platform calls Draw once per frame in the render step, before it presents.
class Renderer final : public Subsystem {
 public:
  explicit Renderer(Runtime& runtime);
  ~Renderer() override;

  void SetBackend(std::unique_ptr<RenderBackend> backend);
  RenderBackend* backend() const { return backend_.get(); }

  // The light used when the scene has no enabled Light.
  DirectionalLight& defaultLight() { return default_light_; }
  // Shown where no camera clears the screen.
  void SetBackground(Color color) { background_ = color; }

  // Gathers the frame at the screen's current size; Draw calls it.
  const RenderFrame& Gather();
  void Draw();
  // Draws only when the picture differs from the last one drawn; true when it drew.
  bool DrawIfChanged();
  const RenderFrame& frame() const { return frame_; }
  // Of the last frame drawn; zero headless.
  RenderStats stats() const;

 private:
  Runtime& runtime_;
  std::unique_ptr<RenderBackend> backend_;
  DirectionalLight default_light_;
  Color background_ = Color::Black();
  RenderFrame frame_;
  UiRenderList ui_;
  std::uint64_t drawn_ = 0;  // signature of the last frame drawn
  bool drawn_any_ = false;
};

}  // namespace engine
