#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/font_library.h"
#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/gl_resources.h"
#include "engine/render/gl/gl_text_atlas.h"
#include "engine/render/render_backend.h"
#include "engine/ui/ui_render_list.h"

namespace engine::gl {

// Draws frames with OpenGL 3.3 core (the shaders also build as GLES 3.0): each camera's lit
// meshes with depth and outlines, then the UI as batched textured triangles (consecutive
// items with one texture and one clip share a draw call), masks as scissor rects, text
// lines packed in a text atlas. Needs the context current while it lives; check ok().
class GlRenderBackend final : public RenderBackend {
 public:
  GlRenderBackend(std::shared_ptr<FontLibrary> fonts, bool es = false);
  ~GlRenderBackend() override;

  bool ok() const { return error_.empty(); }
  // The context was lost with every object in it (a page's WebGL context can be): nothing is
  // deleted or drawn from now on. The meshes' and textures' copies belong to this backend's
  // context, so the backend made for a new context uploads them all again.
  void Abandon();
  const std::string& error() const { return error_; }

  void Draw(const RenderFrame& frame) override;
  const RenderStats& stats() const override { return stats_; }
  Texture ReadPixels() override;
  TextAtlas& text() { return text_; }

 private:
  struct Vertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 color;
  };
  // What the lit shader takes per instance; tightly packed floats.
  struct Instance {
    glm::mat4 model;
    glm::mat3 normal;
    glm::vec4 color;
    glm::vec4 response;
    glm::vec2 flags;
  };

  void DrawCamera(const CameraView& camera, const RenderFrame& frame);
  // Renders the casters' depth from the key light into the shadow map; the light's clip
  // matrix, or nothing when there is no caster.
  std::optional<glm::mat4> DrawShadowMap(std::vector<const MeshDraw*> casters, glm::vec3 direction);
  // Fills and uploads the instance buffer for `count` draws.
  void FillInstances(const MeshDraw* const* draws, int count, bool textured);
  // Draws meshes that share one mesh and one texture in a single instanced call.
  void DrawInstances(const MeshDraw* const* draws, int count, int stencil);
  void WireInstances(GpuMesh& gpu);
  void DrawOutline(const MeshDraw& draw, int stencil);
  // Items [first, last) of the list.
  void DrawUi(const UiRenderList& list, std::size_t first, std::size_t last);
  void AddText(const UiTextRun& run, const UiDrawItem& item);
  void Batch(unsigned texture, const std::optional<Rect>& clip, const Vertex* vertices, int count);
  void FlushUi();

  ContextToken context_;
  std::string error_;
  TextAtlas text_;
  Program lit_;
  Program outline_;
  Program shadow_;
  unsigned shadow_map_ = 0;
  unsigned shadow_fbo_ = 0;
  int shadow_size_ = 0;
  int target_fbo_ = 0;  // the framebuffer the frame goes to
  Program ui_;
  std::shared_ptr<Texture> white_;
  unsigned instance_vbo_ = 0;
  std::vector<Instance> instances_;
  unsigned ui_vao_ = 0;
  unsigned ui_vbo_ = 0;
  int width_ = 0;
  int height_ = 0;
  RenderStats stats_;

  // The UI batch being gathered.
  std::vector<Vertex> batch_;
  unsigned batch_texture_ = 0;
  std::optional<Rect> batch_clip_;
};

}  // namespace engine::gl
