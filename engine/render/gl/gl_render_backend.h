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

  // What the shadow map holds: the casters (meshes kept alive, so an address is never a new
  // mesh's), their versions and places, the light's direction, and the light's clip matrix.
  struct ShadowCaster {
    std::shared_ptr<Mesh> mesh;
    std::uint64_t version = 0;
    glm::mat4 world{1.0f};
    bool operator==(const ShadowCaster&) const = default;
  };
  struct ShadowContent {
    std::vector<ShadowCaster> casters;
    glm::vec3 direction{0.0f};
    glm::mat4 matrix{1.0f};
  };

  // (Re)makes the shadow map at `size` texels a side, when it is not that size already.
  void SizeShadowMap(int size);
  void DrawCamera(const CameraView& camera, const RenderFrame& frame);
  // Renders the casters' depth from the key light into the shadow map; the light's clip
  // matrix, or nothing when there is no caster. A pile at rest keeps the map it has: it is
  // drawn again only when a caster moved, changed or came or went, or the light turned.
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
  // The lit shader's variants: without and with the shadow map, and unlit.
  Program lit_;
  Program lit_shadowed_;
  Program unlit_;
  Program* lit_pass_ = &lit_;  // the camera being drawn's lit variant
  const Program* used_ = nullptr;
  Program outline_;
  Program shadow_;
  unsigned shadow_map_ = 0;
  unsigned shadow_fbo_ = 0;
  int shadow_size_ = 0;       // texels along a side; 0: no shadows (the map could not be made)
  int shadow_allocated_ = 0;  // the size the map was last made at
  std::optional<ShadowContent> shadow_content_;  // nothing: the map holds no picture to keep
  int target_fbo_ = 0;                           // the framebuffer the frame goes to
  // The camera being drawn, for picking how coarse a mesh may be: its view-projection, and its
  // pixels per world unit at a clip w of one.
  glm::mat4 lod_view_projection_{1.0f};
  float lod_pixels_ = 1.0f;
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
