#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/subsystem.h"
#include "engine/render/render_backend.h"
#include "engine/render/render_frame.h"
#include "engine/render/ui_draw_list.h"

namespace engine {

class Runtime;

// Gathers each frame's picture as plain data (cameras, meshes, the UI) and hands it to the
// back-end. Without a back-end (headless) nothing is gathered or drawn. The platform calls
// Draw once per frame, in the render step, before it presents.
class Renderer final : public Subsystem {
 public:
  // Adds to the frame being gathered; the scene's own parts are in by then.
  using Contributor = std::function<void(RenderFrame& frame, UiDrawList& ui)>;

  explicit Renderer(Runtime& runtime);
  ~Renderer() override;

  void SetBackend(std::unique_ptr<RenderBackend> backend);
  RenderBackend* backend() const { return backend_.get(); }

  int AddContributor(Contributor contributor);
  void RemoveContributor(int id);

  DirectionalLight& light() { return light_; }
  // Shown where no camera clears the screen.
  void SetBackground(Color color) { background_ = color; }

  // Gathers the frame at the screen's current size; Draw calls it.
  const RenderFrame& Gather();
  void Draw();
  const RenderFrame& frame() const { return frame_; }
  const UiDrawList& ui() const { return ui_; }
  // Of the last frame drawn; zero headless.
  RenderStats stats() const;

 private:
  struct Entry {
    int id;
    Contributor call;
  };

  Runtime& runtime_;
  std::unique_ptr<RenderBackend> backend_;
  std::vector<Entry> contributors_;
  int next_id_ = 1;
  DirectionalLight light_;
  Color background_ = Color::Black();
  RenderFrame frame_;
  UiDrawList ui_;
};

}  // namespace engine
