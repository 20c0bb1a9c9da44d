#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/text_rasterizer.h"
#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/gl_resources.h"
#include "engine/render/render_backend.h"
#include "engine/render/ui_draw_list.h"

namespace engine::gl {

// Draws frames with OpenGL 3.3 core (shaders also build as GLES 3.0): each camera's lit
// meshes with depth and outlines, then the UI in one pass of batched textured triangles,
// masks as scissor rects, text set by the rasterizer. Needs the context current while it
// lives; check ok() after making one.
class GlRenderBackend final : public RenderBackend {
 public:
  GlRenderBackend(std::string asset_root, bool es = false);
  ~GlRenderBackend() override;

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  void Draw(const RenderFrame& frame) override;
  const RenderStats& stats() const override { return stats_; }
  Texture ReadPixels() override;
  TextRasterizer& text() { return text_; }

 private:
  void DrawCamera(const CameraView& camera, const RenderFrame& frame);
  void DrawMesh(const MeshDraw& draw, const CameraView& camera, int stencil);
  void DrawOutline(const MeshDraw& draw, const CameraView& camera, int stencil);
  void DrawUi(const UiDrawList& list);
  void AddText(const UiText& text, const std::optional<Rect>& clip);
  void Batch(const std::shared_ptr<Texture>& texture, bool mipmaps, const std::optional<Rect>& clip,
             const UiVertex* vertices, int count);
  void FlushUi();

  ContextToken context_;
  std::string error_;
  TextRasterizer text_;
  Program lit_;
  Program outline_;
  Program ui_;
  std::shared_ptr<Texture> white_;
  unsigned ui_vao_ = 0;
  unsigned ui_vbo_ = 0;
  int width_ = 0;
  int height_ = 0;
  RenderStats stats_;

  // The UI batch being gathered.
  std::vector<UiVertex> batch_;
  Texture* batch_texture_ = nullptr;
  bool batch_mipmaps_ = true;
  std::optional<Rect> batch_clip_;
};

}  // namespace engine::gl
