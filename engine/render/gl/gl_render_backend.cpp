/*
 * Draws a whole frame through OpenGL: meshes for the cameras below the UI, then the game's UI,
 * then the over-UI cameras, then the overlay items. For each camera, meshes are split into passes,
 * the shadow map is refreshed if its casters have moved enough, and the passes go through
 * instanced draws that share one instance buffer. UI quads and text gather in a single pending
 * batch, which is sent when the texture or clip changes and once more at the end. The passes talk
 * to each other through GL state and a few members, so order matters: the target framebuffer is
 * noted before any shadow pass binds its own, and the camera's viewport is set after that pass.
 */
#include "engine/render/gl/gl_render_backend.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/log.h"
#include "engine/render/gl/gl_api.h"
#include "engine/render/gl/gl_shaders.h"
#include "engine/render/mesh_lod.h"

namespace engine::gl {

namespace {

glm::vec3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

void Scissor(const Rect& rect) {
  auto x = static_cast<GLint>(std::floor(rect.x));
  auto y = static_cast<GLint>(std::floor(rect.y));
  auto right = static_cast<GLint>(std::ceil(rect.x + rect.width));
  auto top = static_cast<GLint>(std::ceil(rect.y + rect.height));
  glScissor(x, y, std::max(0, right - x), std::max(0, top - y));
}

// Shadow map texels along each side: about one per pixel of the picture, a field's pile
// getting fifty to a hundred per unit. Filling and reading a larger map costs a software
// renderer more than the shading it serves.
constexpr int kShadowSizes[] = {512, 1024};

// Takes the first size that is at least 0.6 of the height: 800 pixels need 480 and get 512, 1080
// need 648 and get 1024. The search relies on kShadowSizes being in ascending order.
int ShadowSizeFor(float viewport_height) {
  for (int size : kShadowSizes)
    if (static_cast<float>(size) >= 0.6f * viewport_height) return size;
  // Nothing was large enough, as with a height of 2160 needing 1296, so the largest size serves.
  return kShadowSizes[std::size(kShadowSizes) - 1];
}
// How far a caster may stray from where the shadow map has it before the map is drawn again,
// in texels.
constexpr float kShadowDrift = 0.5f;
// How far round a point the pile is looked for when judging how buried it is, in world units.
constexpr float kOcclusionReach = 0.32f;

// The longest of a world matrix's axes: how much it enlarges the mesh.
float Enlargement(const glm::mat4& world) {
  // The first three columns are where the mesh's unit axes land, so a scale of (2, 1, 3) gives 3
  // however the mesh is turned. The position, in column 3, plays no part.
  return std::max(
      {glm::length(glm::vec3(world[0])), glm::length(glm::vec3(world[1])), glm::length(glm::vec3(world[2]))});
}

// The alpha limit matches the one DrawCamera uses to pick see-through meshes, so a mesh in that
// pass never casts.
bool Casts(const MeshDraw& draw) { return !draw.material.unlit && draw.material.color.a >= 0.999f; }

// Two absent clips count as equal; the rects are compared only once both are known to exist.
bool SameClip(const std::optional<Rect>& a, const std::optional<Rect>& b) {
  return a.has_value() == b.has_value() && (!a || *a == *b);
}

}  // namespace

// The first program that fails to build ends construction with error_ set. The GL names made
// further down then stay 0 and white_ stays null, which is harmless to Draw because it returns
// early when ok() is false.
GlRenderBackend::GlRenderBackend(std::shared_ptr<FontLibrary> fonts, bool es)
    : context_(std::make_shared<const int>(0)), text_(std::move(fonts)) {
  struct Stage {
    Program* program;
    const char* name;
    const char* vertex;
    const char* fragment;
    // Lines put into both shader sources, by which one lit source pair yields three programs.
    const char* defines = "";
  };
  for (const Stage& stage :
       {Stage{&lit_, "lit", kLitVertex, kLitFragment},
        Stage{&lit_shadowed_, "lit with shadows", kLitVertex, kLitFragment, "#define SHADOWED\n"},
        Stage{&unlit_, "unlit", kLitVertex, kLitFragment, "#define UNLIT\n"},
        Stage{&outline_, "outline", kOutlineVertex, kFlatFragment},
        Stage{&shadow_, "shadow", kShadowVertex, kShadowFragment},
        Stage{&ui_, "ui", kUiVertex, kUiFragment}}) {
    std::string why;
    if (!stage.program->Build(stage.name, ShaderSource(stage.vertex, es, stage.defines),
                              ShaderSource(stage.fragment, es, stage.defines), why)) {
      error_ = why;
      Log::Error("render: {}", why);
      return;
    }
  }
  // Bound wherever a mesh or UI item has no texture, so the same programs serve both cases.
  white_ = std::make_shared<Texture>();
  white_->path = "white";
  white_->width = white_->height = 1;
  white_->pixels = {255, 255, 255, 255};

  glGenBuffers(1, &instance_vbo_);
  glGenTextures(1, &shadow_map_);
  glGenFramebuffers(1, &shadow_fbo_);
  SizeShadowMap(kShadowSizes[0]);
  glGenVertexArrays(1, &ui_vao_);
  glGenBuffers(1, &ui_vbo_);
  // The vertex array remembers the attribute layout and the buffer each attribute reads, so this
  // is set up once. It does not remember the GL_ARRAY_BUFFER binding itself, which is why DrawUi
  // binds ui_vbo_ again before uploading.
  glBindVertexArray(ui_vao_);
  glBindBuffer(GL_ARRAY_BUFFER, ui_vbo_);
  const GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
  glBindVertexArray(0);
}

void GlRenderBackend::SizeShadowMap(int size) {
  // The name is 0 after Abandon. The test is against the size last tried, not shadow_size_, so a
  // size whose framebuffer proved incomplete is not tried again on each frame.
  if (shadow_map_ == 0 || size == shadow_allocated_) return;
  shadow_allocated_ = size;
  // New storage loses the old depths, so DrawShadowMap must not take the map as still holding its
  // casters.
  shadow_content_.reset();
  // Depth compared in the lookup: linear filtering then blends four comparisons.
  glBindTexture(GL_TEXTURE_2D, shadow_map_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
               nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindTexture(GL_TEXTURE_2D, 0);
  // DrawCamera calls this in mid-frame with the frame's target bound, so the binding is put back
  // at the end.
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadow_map_, 0);
  // There is no colour attachment, and desktop GL 3.3 counts a framebuffer as incomplete if its
  // draw or read buffer names a missing one.
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  shadow_size_ = size;
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    Log::Error("render: the shadow map's framebuffer is incomplete; drawing without shadows");
    // Zero makes DrawCamera skip the shadow pass and use the plain lit program.
    shadow_size_ = 0;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

// Zeroing the names keeps the destructor from making any GL call for them, and the error text
// turns ok() false, so later Draw calls do nothing but clear the statistics.
void GlRenderBackend::Abandon() {
  context_.reset();
  text_.Abandon();
  for (Program* program : {&lit_, &lit_shadowed_, &unlit_, &outline_, &shadow_, &ui_}) program->Abandon();
  instance_vbo_ = ui_vbo_ = ui_vao_ = shadow_map_ = shadow_fbo_ = 0;
  error_ = "the GL context was lost";
}

// Names are 0 when construction stopped early or the context was abandoned; then no delete is
// issued, as there may be no context to take it.
GlRenderBackend::~GlRenderBackend() {
  if (instance_vbo_ != 0) glDeleteBuffers(1, &instance_vbo_);
  if (shadow_fbo_ != 0) glDeleteFramebuffers(1, &shadow_fbo_);
  if (shadow_map_ != 0) glDeleteTextures(1, &shadow_map_);
  if (ui_vbo_ != 0) glDeleteBuffers(1, &ui_vbo_);
  if (ui_vao_ != 0) glDeleteVertexArrays(1, &ui_vao_);
}

void GlRenderBackend::Draw(const RenderFrame& frame) {
  stats_ = {};
  if (!ok()) return;
  width_ = frame.width;
  height_ = frame.height;
  // DrawShadowMap binds its own framebuffer and returns to this one, which need not be the default
  // framebuffer.
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target_fbo_);
  glViewport(0, 0, width_, height_);
  // glClear obeys the scissor box and the write masks, so whatever an earlier pass or the host
  // left set must be opened up first.
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glStencilMask(0xFF);
  glClearColor(frame.background.r, frame.background.g, frame.background.b, 1.0f);
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

  for (const CameraView& camera : frame.cameras) {
    if (!camera.over_ui) DrawCamera(camera, frame);
  }
  // Over-UI cameras sit between the game's UI and the overlay canvases above everything.
  const std::size_t items = frame.ui != nullptr ? frame.ui->items.size() : 0;
  // Index of the first overlay item: 10 items with 3 overlays give 7. The min keeps the unsigned
  // subtraction from wrapping if the count exceeds the list, in which case all items are overlays.
  const std::size_t overlay_first =
      items - std::min(items, frame.ui != nullptr ? frame.ui->overlay_count : 0);
  if (frame.ui != nullptr) DrawUi(*frame.ui, 0, overlay_first);
  for (const CameraView& camera : frame.cameras) {
    if (camera.over_ui) DrawCamera(camera, frame);
  }
  if (frame.ui != nullptr && overlay_first < items) DrawUi(*frame.ui, overlay_first, items);
  stats_.texts_rasterised = text_.drawnThisFrame();
  text_.EndFrame();
}

// Sorts the meshes into passes, updates the shadow map, sets the camera's uniforms, then draws
// opaque, outlined and see-through meshes and finally the outline hulls. The lists hold pointers
// into frame.meshes, which must not change meanwhile.
void GlRenderBackend::DrawCamera(const CameraView& camera, const RenderFrame& frame) {
  // Opaque meshes grouped by mesh and texture, one instanced call per group; outlined ones
  // alone, marking the stencil so their hull stays outside them; see-through ones last,
  // farthest first, without writing depth.
  std::vector<const MeshDraw*> opaque;
  std::vector<const MeshDraw*> transparent;
  std::vector<std::pair<const MeshDraw*, int>> outlined;
  std::vector<const MeshDraw*> casters;
  for (const MeshDraw& draw : frame.meshes) {
    if (!draw.mesh || draw.mesh->indices.empty()) continue;
    // Only the low five bits of the layer count, keeping the shift within 32 bits: layer 33 is
    // tested as layer 1.
    if ((camera.culling_mask & (1u << (draw.layer & 31))) == 0) continue;
    // Casters are gathered apart from the passes, so an outlined mesh casts like any other opaque
    // one.
    if (Casts(draw)) casters.push_back(&draw);
    // Tested before the outline, so a see-through mesh gets no outline even when it asks for one.
    if (draw.material.color.a < 0.999f) {
      transparent.push_back(&draw);
    } else if (draw.outline && draw.outline_width > 0) {
      // Stencil ids run from 1 to 255 and then start again, the 256th mesh getting 1; 0 is kept to
      // mean no stencil. Two meshes sharing an id cut each other's hulls as well as their own.
      outlined.emplace_back(&draw, static_cast<int>(outlined.size() % 255) + 1);
    } else {
      opaque.push_back(&draw);
    }
  }
  // Stays empty when shadows are off, the map could not be made or nothing casts; that choice
  // later picks the lit program.
  std::optional<glm::mat4> light_matrix;
  if (frame.light.shadows) SizeShadowMap(ShadowSizeFor(camera.viewport.height));
  if (frame.light.shadows && shadow_size_ > 0)
    light_matrix = DrawShadowMap(std::move(casters), frame.light.direction);

  const Rect& v = camera.viewport;
  // Must follow the shadow pass, which sets the viewport to the size of the map.
  glViewport(static_cast<GLint>(v.x), static_cast<GLint>(v.y), static_cast<GLsizei>(v.width),
             static_cast<GLsizei>(v.height));
  // A viewport does not limit glClear; the scissor box does, so one camera's clear leaves the rest
  // of the target alone.
  glEnable(GL_SCISSOR_TEST);
  Scissor(v);
  // With either mask closed the clear below would leave that buffer as it was.
  glDepthMask(GL_TRUE);
  glStencilMask(0xFF);
  GLbitfield clear = camera.clear_depth ? GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT : 0;
  if (camera.clear_color) {
    glClearColor(camera.background.r, camera.background.g, camera.background.b, 1.0f);
    clear |= GL_COLOR_BUFFER_BIT;
  }
  if (clear != 0) glClear(clear);
  glDisable(GL_SCISSOR_TEST);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);

  const glm::vec3 to_light = -glm::normalize(frame.light.direction);  // light shines along direction
  // The fill comes from the other side, lower down.
  const glm::vec3 to_fill = glm::normalize(glm::vec3(-to_light.x, 0.5f * std::abs(to_light.y), -to_light.z));
  glm::vec2 reach(0.0f);
  if (light_matrix) {
    // Clip space spans 2 across the light's box: a world length in shadow-map coordinates.
    const glm::mat4& m = *light_matrix;
    // Row 0 of the matrix, whose length is the clip distance per world unit across the map. With a
    // light box 8 units wide it is 2/8 = 0.25, and the reach becomes 0.25 * 0.5 * 0.32 = 0.04 of
    // the map, which is 0.32 / 8.
    const float across = glm::length(glm::vec3(m[0][0], m[1][0], m[2][0]));
    const float down = glm::length(glm::vec3(m[0][1], m[1][1], m[2][1]));
    reach = glm::vec2(across, down) * (0.5f * kOcclusionReach);
  }
  // Uniform values belong to a program, not to the context, so each variant that DrawInstances may
  // pick needs its own copy.
  for (Program* program : {&lit_, &lit_shadowed_, &unlit_}) {
    program->Use();
    program->Set("u_view_projection", camera.projection * camera.view);
    program->Set("u_to_light", to_light);
    program->Set("u_light_color", Rgb(frame.light.color));
    program->Set("u_to_fill", to_fill);
    program->Set("u_fill_color", Rgb(frame.light.fill));
    program->Set("u_rim_color", Rgb(frame.light.rim));
    program->Set("u_ambient", Rgb(frame.light.ambient));
    program->Set("u_ground", Rgb(frame.light.ground));
    program->Set("u_camera_position", camera.position);
    program->Set("u_camera_forward", glm::normalize(camera.forward));
    program->Set("u_orthographic", camera.orthographic ? 1.0f : 0.0f);
    // Unit 0 carries the mesh's texture and changes with each draw; unit 1 holds the shadow map
    // for the whole camera.
    program->Set("u_texture", 0);
    program->Set("u_shadow_map", 1);
    program->Set("u_light_matrix", light_matrix.value_or(glm::mat4(1.0f)));
    // The max avoids dividing by zero when there is no usable map.
    program->Set("u_shadow_texel", glm::vec2(1.0f / static_cast<float>(std::max(shadow_size_, 1))));
    program->Set("u_shadow_reach", reach);
  }
  lit_pass_ = light_matrix ? &lit_shadowed_ : &lit_;
  // The loop above bound programs without noting them, so the first DrawInstances must bind its
  // own.
  used_ = nullptr;
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadow_map_);
  // Unit 0 is made active again so that later texture binds do not replace the shadow map.
  glActiveTexture(GL_TEXTURE0);

  lod_view_projection_ = camera.projection * camera.view;
  // Clip space spans 2 over the viewport's height, hence the half: a height of 1000 and a
  // projection factor of 2 give 1000 pixels per unit at w = 1, and so 100 at w = 10.
  lod_pixels_ = 0.5f * v.height * std::abs(camera.projection[1][1]);
  // Nearest first, so what lies behind fails the depth test before it is shaded: within a
  // group its instances, and the groups by how far their nearest instance reaches, which puts
  // the tray and the backdrop, reaching far behind the pile, after it.
  const glm::vec3 forward = glm::normalize(camera.forward);
  struct Ordered {
    const MeshDraw* draw;
    float depth;  // of its centre
    float reach;  // of its far side
  };
  std::vector<Ordered> order;
  order.reserve(opaque.size());
  for (const MeshDraw* draw : opaque) {
    const glm::vec3 low = draw->mesh->boundsMin();
    const glm::vec3 high = draw->mesh->boundsMax();
    const glm::vec3 centre(draw->world * glm::vec4((low + high) * 0.5f, 1.0f));
    const float scale = Enlargement(draw->world);
    const float depth = glm::dot(centre - camera.position, forward);
    // Half the diagonal of the bounds, enlarged, is the radius of a sphere round the mesh: at
    // depth 10 with a diagonal of 2 and a scale of 3, the far side is at 13.
    order.push_back({draw, depth, depth + 0.5f * glm::length(high - low) * scale});
  }
  // The first three keys only bring draws that can share a call next to each other; which address
  // comes first has no meaning. Depth comes last, so each run starts with its nearest instance.
  std::sort(order.begin(), order.end(), [](const Ordered& a, const Ordered& b) {
    if (a.draw->mesh != b.draw->mesh) return a.draw->mesh < b.draw->mesh;
    if (a.draw->material.texture != b.draw->material.texture)
      return a.draw->material.texture < b.draw->material.texture;
    if (a.draw->material.unlit != b.draw->material.unlit) return a.draw->material.unlit;
    return a.depth < b.depth;
  });
  // A half-open run [first, last) of the sorted draws, with the reach of its nearest instance.
  struct Group {
    std::size_t first;
    std::size_t last;
    float reach;
  };
  std::vector<Group> groups;
  // Cuts the sorted list into runs: five draws of which the first three match give {0, 3} and {3,
  // 5}. The comparison must use the same keys as the sort, or a run could mix meshes or textures.
  for (std::size_t first = 0; first < order.size();) {
    std::size_t last = first + 1;
    while (last < order.size() && order[last].draw->mesh == order[first].draw->mesh &&
           order[last].draw->material.texture == order[first].draw->material.texture &&
           order[last].draw->material.unlit == order[first].draw->material.unlit) {
      ++last;
    }
    groups.push_back({first, last, order[first].reach});
    first = last;
  }
  // Only the groups change places; their indices still point into the untouched order list.
  std::stable_sort(groups.begin(), groups.end(),
                   [](const Group& a, const Group& b) { return a.reach < b.reach; });
  // DrawInstances takes a contiguous array of pointers, so the sorted order is copied back for the
  // groups to index.
  for (std::size_t i = 0; i < order.size(); ++i) opaque[i] = order[i].draw;
  for (const Group& group : groups)
    DrawInstances(&opaque[group.first], static_cast<int>(group.last - group.first), 0);
  // One call each, as the stencil id is fixed for a whole draw call.
  for (auto [draw, stencil] : outlined) DrawInstances(&draw, 1, stencil);
  if (!transparent.empty()) {
    // View space looks down negative z, so ascending order puts the farthest first: -10 comes
    // before -2. The distance is that of the mesh's origin, not its centre.
    auto depth = [&](const MeshDraw* d) { return (camera.view * d->world[3]).z; };
    std::stable_sort(transparent.begin(), transparent.end(),
                     [&](const MeshDraw* a, const MeshDraw* b) { return depth(a) < depth(b); });
    glEnable(GL_BLEND);
    // Alpha has its own factors so that the target's coverage is kept: alpha 0.5 over 1 stays 1,
    // where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // The depth test still runs, so opaque meshes in front hide these, but a see-through mesh does
    // not block another one drawn after it.
    glDepthMask(GL_FALSE);
    for (const MeshDraw* draw : transparent) DrawInstances(&draw, 1, 0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  if (!outlined.empty()) {
    outline_.Use();
    used_ = &outline_;
    outline_.Set("u_view_projection", camera.projection * camera.view);
    outline_.Set("u_viewport", glm::vec2(v.width, v.height));
    glDepthMask(GL_FALSE);
    glEnable(GL_STENCIL_TEST);
    // The hulls test the ids without altering them, so each outline sees the marks exactly as the
    // meshes left them.
    glStencilMask(0x00);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (auto [draw, stencil] : outlined) DrawOutline(*draw, stencil);
    glDisable(GL_BLEND);
    glDisable(GL_STENCIL_TEST);
    glDepthMask(GL_TRUE);
  }
  glDisable(GL_DEPTH_TEST);
}

std::optional<glm::mat4> GlRenderBackend::DrawShadowMap(std::vector<const MeshDraw*> casters,
                                                        glm::vec3 direction) {
  // The caller reads an empty result as no shadows; a zero direction could not be normalized.
  if (casters.empty() || glm::length(direction) < 1e-6f) return std::nullopt;
  direction = glm::normalize(direction);
  // The up vector must not be parallel to the direction or lookAt breaks down, so a light close to
  // the z axis uses x instead.
  const glm::vec3 up = std::abs(direction.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
  // The eye sits at the origin, so this is a pure rotation; the box fitted below supplies the
  // position.
  const glm::mat4 view = glm::lookAt(glm::vec3(0.0f), direction, up);
  // The light's box fitted round every caster's bounds.
  glm::vec3 low(1e30f);
  // Low and high start inside out, so the first corner sets both.
  glm::vec3 high(-1e30f);
  for (const MeshDraw* draw : casters) {
    const glm::vec3 a = draw->mesh->boundsMin();
    const glm::vec3 b = draw->mesh->boundsMax();
    const glm::mat4 to_light = view * draw->world;
    // The bits of the number choose the corner: 5, binary 101, takes b.x, a.y and b.z. All eight
    // are needed because a turned box may reach farthest at any of them.
    for (int corner = 0; corner < 8; ++corner) {
      glm::vec3 p((corner & 1) ? b.x : a.x, (corner & 2) ? b.y : a.y, (corner & 4) ? b.z : a.z);
      glm::vec3 q(to_light * glm::vec4(p, 1.0f));
      low = glm::min(low, q);
      high = glm::max(high, q);
    }
  }
  // The light looks down negative z, so the highest z is nearest: z from -5 to 3 gives near -3.1
  // and far 5.1. The 0.1 margins keep the outermost casters off the clip planes and the depth
  // range above zero.
  const glm::mat4 matrix = glm::ortho(low.x, high.x, low.y, high.y, -high.z - 0.1f, -low.z + 0.1f) * view;

  // Puts instances of one mesh together for the draws below. Being stable, it keeps the frame's
  // order within a mesh, so casters[i] can be compared with the i-th one held from an earlier
  // frame.
  std::stable_sort(casters.begin(), casters.end(),
                   [](const MeshDraw* a, const MeshDraw* b) { return a->mesh < b->mesh; });
  // A pile that has come to rest still creeps by thousandths: the map is kept until some
  // caster strays a fraction of a texel from where the map has it, too little to show in a
  // shadow whose edges blur over several texels and which lies a few texels off the surfaces.
  const float texel = std::max(high.x - low.x, high.y - low.y) / static_cast<float>(shadow_size_);
  // Compares with the places at which the map was last drawn, not with the previous frame, so slow
  // creep adds up until it forces a redraw.
  auto same = [&](const ShadowContent& held) {
    if (held.direction != direction || held.casters.size() != casters.size()) return false;
    for (std::size_t i = 0; i < casters.size(); ++i) {
      const ShadowCaster& c = held.casters[i];
      const MeshDraw& now = *casters[i];
      if (c.mesh != now.mesh || c.version != now.mesh->version) return false;
      // Estimates how far the surface moved: the shift of the origin plus the change of the axes
      // carried out to the mesh's radius. A shift of 0.002 with radius 1 and an axis change of
      // 0.004 makes 0.006, over a limit of 0.0049.
      const float radius = 0.5f * glm::length(now.mesh->boundsMax() - now.mesh->boundsMin());
      float turn = 0;
      for (int axis = 0; axis < 3; ++axis)
        turn = std::max(turn, glm::length(glm::vec3(now.world[axis] - c.world[axis])));
      if (glm::length(glm::vec3(now.world[3] - c.world[3])) + radius * turn > kShadowDrift * texel)
        return false;
    }
    return true;
  };
  // The held matrix is returned, not the one just fitted, because lookups must use the projection
  // the map was drawn with.
  if (shadow_content_ && same(*shadow_content_)) return shadow_content_->matrix;
  ShadowContent content{{}, direction, matrix};
  content.casters.reserve(casters.size());
  for (const MeshDraw* draw : casters)
    content.casters.push_back({draw->mesh, draw->mesh->version, draw->world});
  shadow_content_ = std::move(content);
  glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo_);
  glViewport(0, 0, shadow_size_, shadow_size_);
  // Set before the clear, which a leftover scissor box or closed depth mask would restrict.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glClear(GL_DEPTH_BUFFER_BIT);
  // Pushes the stored depths away from the light, so that a lit surface does not shadow itself
  // through rounding.
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.0f);
  shadow_.Use();
  shadow_.Set("u_light_matrix", matrix);
  // Texels per world unit along the box's shorter side, where they are densest, so the detail
  // chosen below is fine enough in both directions.
  const float texels =
      static_cast<float>(shadow_size_) / std::max(std::min(high.x - low.x, high.y - low.y), 1e-6f);
  for (std::size_t first = 0; first < casters.size();) {
    std::size_t last = first + 1;
    float enlargement = Enlargement(casters[first]->world);
    // Texture is ignored here, so differently textured instances of a mesh share a call. The
    // largest enlargement among them is kept, because one level of detail serves the whole run.
    while (last < casters.size() && casters[last]->mesh == casters[first]->mesh)
      enlargement = std::max(enlargement, Enlargement(casters[last++]->world));
    GpuMesh* gpu = Upload(*casters[first]->mesh, context_);
    FillInstances(&casters[first], static_cast<int>(last - first), false);
    WireInstances(*gpu);
    // Turns an error in texels into the mesh's own units: with 128 texels per unit and an
    // enlargement of 2, one texel is 1/256 of a mesh unit.
    const IndexRange range = Triangles(*gpu, kLodTexels / (texels * std::max(enlargement, 1e-6f)), true);
    glBindVertexArray(gpu->vao);
    glDrawElementsInstanced(
        GL_TRIANGLES, range.count, GL_UNSIGNED_INT,
        reinterpret_cast<void*>(static_cast<std::uintptr_t>(range.first) * sizeof(std::uint32_t)),
        static_cast<GLsizei>(last - first));
    ++stats_.draw_calls;
    ++stats_.shadow_draws;
    first = last;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  // Reopened here because the camera's colour clear and its draws follow.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target_fbo_));
  return matrix;
}

// Replaces the whole instance buffer on each call, so it must run just before the draw that reads
// it. The draws are written in the order given.
void GlRenderBackend::FillInstances(const MeshDraw* const* draws, int count, bool textured) {
  instances_.clear();
  for (int i = 0; i < count; ++i) {
    const MeshDraw& draw = *draws[i];
    const Material& m = draw.material;
    // The inverse transpose keeps normals perpendicular under uneven scaling: a scale of (2, 1, 1)
    // turns them by (0.5, 1, 1). Shininess is held to at least 1, and the flags carry lit and
    // textured as 1 or 0.
    instances_.push_back({draw.world, glm::inverseTranspose(glm::mat3(draw.world)), m.color.vec(),
                          glm::vec4(m.ambient, m.diffuse, m.specular, std::max(1.0f, m.shininess)),
                          glm::vec2(m.unlit ? 0.0f : 1.0f, textured ? 1.0f : 0.0f)});
  }
  glBindBuffer(GL_ARRAY_BUFFER, instance_vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)),
               instances_.data(), GL_STREAM_DRAW);
}

void GlRenderBackend::WireInstances(GpuMesh& gpu) {
  // The vertex array keeps its pointers, and refilling the buffer does not change its name, so
  // each mesh copy is wired once per instance buffer.
  if (gpu.instance_buffer == instance_vbo_) return;
  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, instance_vbo_);
  const GLsizei stride = sizeof(Instance);
  auto attribute = [&](GLuint location, GLint size, std::size_t offset) {
    // A divisor of 1 moves the attribute on once per instance, not once per vertex.
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
    glVertexAttribDivisor(location, 1);
  };
  // A matrix attribute takes one location per column, here 16 bytes apart: model column 2 is
  // location 5 at offset 32. The normal matrix follows in 12-byte columns, which needs its floats
  // packed without padding.
  for (GLuint column = 0; column < 4; ++column)
    attribute(3 + column, 4, offsetof(Instance, model) + column * 16);
  for (GLuint column = 0; column < 3; ++column)
    attribute(7 + column, 3, offsetof(Instance, normal) + column * 12);
  attribute(10, 4, offsetof(Instance, color));
  attribute(11, 4, offsetof(Instance, response));
  attribute(12, 2, offsetof(Instance, flags));
  gpu.instance_buffer = instance_vbo_;
}

// Needs at least one draw, and all must share the mesh, texture and unlit flag, since those are
// read from the first alone. A stencil of 0 means the draw leaves no mark.
void GlRenderBackend::DrawInstances(const MeshDraw* const* draws, int count, int stencil) {
  Program* program = draws[0]->material.unlit ? &unlit_ : lit_pass_;
  if (program != used_) program->Use();
  used_ = program;
  GpuMesh* gpu = Upload(*draws[0]->mesh, context_);
  const std::shared_ptr<Texture>& texture = draws[0]->material.texture;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, Upload(texture ? *texture : *white_, context_)->id);
  FillInstances(draws, count, texture != nullptr);
  WireInstances(*gpu);
  // The id is written only where the depth test passes, so the mark covers the visible part of the
  // mesh.
  if (stencil != 0) {
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0xFF);
    glStencilFunc(GL_ALWAYS, stencil, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
  }
  // The coarsest version that strays under kLodPixels on the instance drawn largest.
  float tolerance = 1e30f;
  for (int i = 0; i < count; ++i) {
    const glm::mat4& world = draws[i]->world;
    // At or behind the camera w is zero or negative; the floor turns that into a tiny tolerance,
    // which asks for fine detail.
    const float w = std::max((lod_view_projection_ * world[3]).w, 1e-4f);
    // Pixels allowed, converted to mesh units: with 1000 pixels per unit, w = 10 and an
    // enlargement of 2, a mesh unit covers 200 pixels. The smallest result wins, as all instances
    // share one index range.
    tolerance = std::min(tolerance, kLodPixels * w / (lod_pixels_ * std::max(Enlargement(world), 1e-6f)));
  }
  const IndexRange range = Triangles(*gpu, tolerance, false);
  glBindVertexArray(gpu->vao);
  glDrawElementsInstanced(
      GL_TRIANGLES, range.count, GL_UNSIGNED_INT,
      reinterpret_cast<void*>(static_cast<std::uintptr_t>(range.first) * sizeof(std::uint32_t)), count);
  ++stats_.draw_calls;
  stats_.meshes += count;
  stats_.triangles += range.count / 3 * count;
  if (stencil != 0) glDisable(GL_STENCIL_TEST);
}

// Relies on DrawCamera having bound outline_, set its shared uniforms and enabled the stencil
// test. The stencil must be the id this mesh was drawn with.
void GlRenderBackend::DrawOutline(const MeshDraw& draw, int stencil) {
  GpuMesh* gpu = Upload(*draw.mesh, context_);
  glm::vec3 local_center = (draw.mesh->boundsMin() + draw.mesh->boundsMax()) * 0.5f;
  outline_.Set("u_model", draw.world);
  outline_.Set("u_center", glm::vec3(draw.world * glm::vec4(local_center, 1.0f)));
  outline_.Set("u_width", draw.outline_width);
  outline_.Set("u_color", draw.outline_color.vec());
  // Passes wherever the mesh's own id is absent, which leaves only the rim outside its visible
  // body.
  glStencilFunc(GL_NOTEQUAL, stencil, 0xFF);
  glBindVertexArray(gpu->vao);
  glDrawElements(GL_TRIANGLES, gpu->index_count, GL_UNSIGNED_INT, nullptr);
  ++stats_.draw_calls;
}

// Items are handled in list order, so later ones paint over earlier ones. The program, vertex
// array and buffer bound here must stay bound until the last FlushUi, which does not bind them
// itself.
void GlRenderBackend::DrawUi(const UiRenderList& list, std::size_t first, std::size_t last) {
  glViewport(0, 0, width_, height_);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  ui_.Use();
  ui_.Set("u_screen", glm::vec2(static_cast<float>(width_), static_cast<float>(height_)));
  ui_.Set("u_texture", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(ui_vao_);
  glBindBuffer(GL_ARRAY_BUFFER, ui_vbo_);

  std::vector<Vertex> triangles;
  for (std::size_t at = first; at < last; ++at) {
    const UiDrawItem& item = list.items[at];
    if (item.kind == UiDrawItem::Kind::kText) {
      if (item.text_index < list.texts.size()) AddText(list.texts[item.text_index], item);
      continue;
    }
    // An item whose index range runs past the list is skipped whole; the sum is widened first so
    // it is not cut to the narrower type.
    if (static_cast<std::size_t>(item.first_index) + item.index_count > list.indices.size()) continue;
    triangles.clear();
    glm::vec4 color = item.color.vec();
    for (std::uint32_t i = 0; i < item.index_count; ++i) {
      std::uint32_t index = list.indices[item.first_index + i];
      if (index >= list.vertices.size()) continue;
      const UiVertex& v = list.vertices[index];
      triangles.push_back({v.position, v.uv, color});
    }
    std::optional<Rect> clip;
    if (item.clipped) clip = item.clip;
    Texture& texture = item.texture ? *item.texture : *white_;
    // The division and multiplication drop a trailing partial triangle, 8 vertices becoming 6,
    // which would otherwise shift every triangle batched after it.
    Batch(Upload(texture, context_)->id, clip, triangles.data(), static_cast<int>(triangles.size() / 3 * 3));
  }
  // The last batch has no successor to push it out, so it is sent here, while blending is still
  // on.
  FlushUi();
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

void GlRenderBackend::AddText(const UiTextRun& run, const UiDrawItem& item) {
  // Text is rasterised at whole pixel sizes, 17.6 becoming 18; a run that rounds to zero or less
  // draws nothing.
  int pixels = static_cast<int>(std::lround(run.pixel_size));
  if (pixels <= 0) return;
  std::optional<Rect> clip;
  if (item.clipped) clip = item.clip;
  glm::vec4 c = item.color.vec();
  // The share of the spare width that goes to the left: a 60-pixel line in a 100-pixel box starts
  // at 0, 20 or 40.
  float align = run.horizontal == HorizontalAlign::kLeft     ? 0.0f
                : run.horizontal == HorizontalAlign::kCenter ? 0.5f
                                                             : 1.0f;
  for (const TextLine& line : run.lines) {
    const TextAtlas::Line* drawn = text_.Get(run.font, pixels, line.text);
    if (drawn == nullptr) continue;
    // Each line sits in the box the UI laid it out in; whole pixels keep the glyphs sharp.
    float w = static_cast<float>(drawn->width);
    float h = static_cast<float>(drawn->height);
    float x = std::round(line.rect.x + (line.rect.width - w) * align);
    float y = std::round(line.rect.y + (line.rect.height - h) * 0.5f);
    glm::vec4 uv = drawn->uv;
    // Two triangles sharing the diagonal from (x, y) to the opposite corner, since the batch is
    // drawn as a plain triangle list without indices.
    Vertex quad[6] = {{{x, y}, {uv.x, uv.y}, c},         {{x + w, y}, {uv.z, uv.y}, c},
                      {{x + w, y + h}, {uv.z, uv.w}, c}, {{x, y}, {uv.x, uv.y}, c},
                      {{x + w, y + h}, {uv.z, uv.w}, c}, {{x, y + h}, {uv.x, uv.w}, c}};
    Batch(drawn->texture, clip, quad, 6);
  }
}

// Only neighbouring items are merged, which keeps the paint order. The vertices are copied, so the
// caller may reuse its array at once.
void GlRenderBackend::Batch(unsigned texture, const std::optional<Rect>& clip, const Vertex* vertices,
                            int count) {
  if (count <= 0) return;
  // The pending vertices must go out under their own texture and clip, before the two members are
  // overwritten.
  if (!batch_.empty() && (batch_texture_ != texture || !SameClip(batch_clip_, clip))) FlushUi();
  batch_texture_ = texture;
  batch_clip_ = clip;
  batch_.insert(batch_.end(), vertices, vertices + count);
}

// Uploads to whichever array buffer is bound, so it works only between the binds at the top of
// DrawUi and that method's end.
void GlRenderBackend::FlushUi() {
  if (batch_.empty()) return;
  if (batch_clip_) {
    glEnable(GL_SCISSOR_TEST);
    Scissor(*batch_clip_);
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
  glBindTexture(GL_TEXTURE_2D, batch_texture_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.size() * sizeof(Vertex)), batch_.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch_.size()));
  ++stats_.draw_calls;
  ++stats_.ui_batches;
  stats_.triangles += static_cast<int>(batch_.size() / 3);
  batch_.clear();
  batch_texture_ = 0;
}

// Reads the framebuffer bound at the time of the call, at the size of the last frame drawn. GL
// delivers rows from the bottom up, and they are kept in that order.
Texture GlRenderBackend::ReadPixels() {
  Texture shot;
  shot.path = "screenshot";
  shot.width = width_;
  shot.height = height_;
  shot.pixels.resize(static_cast<std::size_t>(width_) * height_ * 4);
  // Before a first successful Draw the size is 0 by 0, and the empty picture is returned without a
  // GL call.
  if (shot.pixels.empty()) return shot;
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, shot.pixels.data());
  return shot;
}

}  // namespace engine::gl
