#include "engine/render/gl/gl_render_backend.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/log.h"
#include "engine/render/gl/gl_api.h"
#include "engine/render/gl/gl_shaders.h"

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

// Shadow map texels along each side: a field's pile gets about a hundred per unit.
constexpr int kShadowSize = 1024;
// How far round a point the pile is looked for when judging how buried it is, in world units.
constexpr float kOcclusionReach = 0.32f;

bool Casts(const MeshDraw& draw) { return !draw.material.unlit && draw.material.color.a >= 0.999f; }

bool SameClip(const std::optional<Rect>& a, const std::optional<Rect>& b) {
  return a.has_value() == b.has_value() && (!a || *a == *b);
}

}  // namespace

GlRenderBackend::GlRenderBackend(std::shared_ptr<FontLibrary> fonts, bool es)
    : context_(std::make_shared<const int>(0)), text_(std::move(fonts)) {
  struct Stage {
    Program* program;
    const char* name;
    const char* vertex;
    const char* fragment;
  };
  for (const Stage& stage : {Stage{&lit_, "lit", kLitVertex, kLitFragment},
                             Stage{&outline_, "outline", kOutlineVertex, kFlatFragment},
                             Stage{&shadow_, "shadow", kShadowVertex, kShadowFragment},
                             Stage{&ui_, "ui", kUiVertex, kUiFragment}}) {
    std::string why;
    if (!stage.program->Build(stage.name, ShaderSource(stage.vertex, es), ShaderSource(stage.fragment, es),
                              why)) {
      error_ = why;
      Log::Error("render: {}", why);
      return;
    }
  }
  white_ = std::make_shared<Texture>();
  white_->path = "white";
  white_->width = white_->height = 1;
  white_->pixels = {255, 255, 255, 255};

  glGenBuffers(1, &instance_vbo_);
  // Depth compared in the lookup: linear filtering then blends four comparisons.
  shadow_size_ = kShadowSize;
  glGenTextures(1, &shadow_map_);
  glBindTexture(GL_TEXTURE_2D, shadow_map_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadow_size_, shadow_size_, 0, GL_DEPTH_COMPONENT,
               GL_UNSIGNED_INT, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindTexture(GL_TEXTURE_2D, 0);
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glGenFramebuffers(1, &shadow_fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadow_map_, 0);
  const GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    Log::Error("render: the shadow map's framebuffer is incomplete; drawing without shadows");
    shadow_size_ = 0;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
  glGenVertexArrays(1, &ui_vao_);
  glGenBuffers(1, &ui_vbo_);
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

void GlRenderBackend::Abandon() {
  context_.reset();
  text_.Abandon();
  for (Program* program : {&lit_, &outline_, &ui_}) program->Abandon();
  instance_vbo_ = ui_vbo_ = ui_vao_ = 0;
  error_ = "the GL context was lost";
}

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
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &target_fbo_);
  glViewport(0, 0, width_, height_);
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
    if ((camera.culling_mask & (1u << (draw.layer & 31))) == 0) continue;
    if (Casts(draw)) casters.push_back(&draw);
    if (draw.material.color.a < 0.999f) {
      transparent.push_back(&draw);
    } else if (draw.outline && draw.outline_width > 0) {
      outlined.emplace_back(&draw, static_cast<int>(outlined.size() % 255) + 1);
    } else {
      opaque.push_back(&draw);
    }
  }
  std::optional<glm::mat4> light_matrix;
  if (frame.light.shadows && shadow_size_ > 0)
    light_matrix = DrawShadowMap(std::move(casters), frame.light.direction);

  const Rect& v = camera.viewport;
  glViewport(static_cast<GLint>(v.x), static_cast<GLint>(v.y), static_cast<GLsizei>(v.width),
             static_cast<GLsizei>(v.height));
  glEnable(GL_SCISSOR_TEST);
  Scissor(v);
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
  lit_.Use();
  lit_.Set("u_view_projection", camera.projection * camera.view);
  lit_.Set("u_to_light", to_light);
  lit_.Set("u_light_color", Rgb(frame.light.color));
  lit_.Set("u_to_fill", to_fill);
  lit_.Set("u_fill_color", Rgb(frame.light.fill));
  lit_.Set("u_rim_color", Rgb(frame.light.rim));
  lit_.Set("u_ambient", Rgb(frame.light.ambient));
  lit_.Set("u_ground", Rgb(frame.light.ground));
  lit_.Set("u_camera_position", camera.position);
  lit_.Set("u_camera_forward", glm::normalize(camera.forward));
  lit_.Set("u_orthographic", camera.orthographic ? 1.0f : 0.0f);
  lit_.Set("u_texture", 0);
  lit_.Set("u_shadow_map", 1);
  lit_.Set("u_shadowed", light_matrix ? 1.0f : 0.0f);
  lit_.Set("u_light_matrix", light_matrix.value_or(glm::mat4(1.0f)));
  lit_.Set("u_shadow_texel", glm::vec2(1.0f / static_cast<float>(std::max(shadow_size_, 1))));
  if (light_matrix) {
    // Clip space spans 2 across the light's box: a world length in shadow-map coordinates.
    const glm::mat4& m = *light_matrix;
    const float across = glm::length(glm::vec3(m[0][0], m[1][0], m[2][0]));
    const float down = glm::length(glm::vec3(m[0][1], m[1][1], m[2][1]));
    lit_.Set("u_shadow_reach", glm::vec2(across, down) * (0.5f * kOcclusionReach));
  }
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadow_map_);
  glActiveTexture(GL_TEXTURE0);

  std::stable_sort(opaque.begin(), opaque.end(), [](const MeshDraw* a, const MeshDraw* b) {
    if (a->mesh != b->mesh) return a->mesh < b->mesh;
    return a->material.texture < b->material.texture;
  });
  for (std::size_t first = 0; first < opaque.size();) {
    std::size_t last = first + 1;
    while (last < opaque.size() && opaque[last]->mesh == opaque[first]->mesh &&
           opaque[last]->material.texture == opaque[first]->material.texture) {
      ++last;
    }
    DrawInstances(&opaque[first], static_cast<int>(last - first), 0);
    first = last;
  }
  for (auto [draw, stencil] : outlined) DrawInstances(&draw, 1, stencil);
  if (!transparent.empty()) {
    auto depth = [&](const MeshDraw* d) { return (camera.view * d->world[3]).z; };
    std::stable_sort(transparent.begin(), transparent.end(),
                     [&](const MeshDraw* a, const MeshDraw* b) { return depth(a) < depth(b); });
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    for (const MeshDraw* draw : transparent) DrawInstances(&draw, 1, 0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  if (!outlined.empty()) {
    outline_.Use();
    outline_.Set("u_view_projection", camera.projection * camera.view);
    outline_.Set("u_viewport", glm::vec2(v.width, v.height));
    glDepthMask(GL_FALSE);
    glEnable(GL_STENCIL_TEST);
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
  if (casters.empty() || glm::length(direction) < 1e-6f) return std::nullopt;
  direction = glm::normalize(direction);
  const glm::vec3 up = std::abs(direction.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
  const glm::mat4 view = glm::lookAt(glm::vec3(0.0f), direction, up);
  // The light's box fitted round every caster's bounds.
  glm::vec3 low(1e30f);
  glm::vec3 high(-1e30f);
  for (const MeshDraw* draw : casters) {
    const glm::vec3 a = draw->mesh->boundsMin();
    const glm::vec3 b = draw->mesh->boundsMax();
    const glm::mat4 to_light = view * draw->world;
    for (int corner = 0; corner < 8; ++corner) {
      glm::vec3 p((corner & 1) ? b.x : a.x, (corner & 2) ? b.y : a.y, (corner & 4) ? b.z : a.z);
      glm::vec3 q(to_light * glm::vec4(p, 1.0f));
      low = glm::min(low, q);
      high = glm::max(high, q);
    }
  }
  const glm::mat4 matrix = glm::ortho(low.x, high.x, low.y, high.y, -high.z - 0.1f, -low.z + 0.1f) * view;

  std::stable_sort(casters.begin(), casters.end(),
                   [](const MeshDraw* a, const MeshDraw* b) { return a->mesh < b->mesh; });
  glBindFramebuffer(GL_FRAMEBUFFER, shadow_fbo_);
  glViewport(0, 0, shadow_size_, shadow_size_);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 3.0f);
  shadow_.Use();
  shadow_.Set("u_light_matrix", matrix);
  for (std::size_t first = 0; first < casters.size();) {
    std::size_t last = first + 1;
    while (last < casters.size() && casters[last]->mesh == casters[first]->mesh) ++last;
    GpuMesh* gpu = Upload(*casters[first]->mesh, context_);
    FillInstances(&casters[first], static_cast<int>(last - first), false);
    WireInstances(*gpu);
    glBindVertexArray(gpu->vao);
    glDrawElementsInstanced(GL_TRIANGLES, gpu->index_count, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(last - first));
    ++stats_.draw_calls;
    ++stats_.shadow_draws;
    first = last;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target_fbo_));
  return matrix;
}

void GlRenderBackend::FillInstances(const MeshDraw* const* draws, int count, bool textured) {
  instances_.clear();
  for (int i = 0; i < count; ++i) {
    const MeshDraw& draw = *draws[i];
    const Material& m = draw.material;
    instances_.push_back({draw.world, glm::inverseTranspose(glm::mat3(draw.world)), m.color.vec(),
                          glm::vec4(m.ambient, m.diffuse, m.specular, std::max(1.0f, m.shininess)),
                          glm::vec2(m.unlit ? 0.0f : 1.0f, textured ? 1.0f : 0.0f)});
  }
  glBindBuffer(GL_ARRAY_BUFFER, instance_vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)),
               instances_.data(), GL_STREAM_DRAW);
}

void GlRenderBackend::WireInstances(GpuMesh& gpu) {
  if (gpu.instance_buffer == instance_vbo_) return;
  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, instance_vbo_);
  const GLsizei stride = sizeof(Instance);
  auto attribute = [&](GLuint location, GLint size, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
    glVertexAttribDivisor(location, 1);
  };
  for (GLuint column = 0; column < 4; ++column)
    attribute(3 + column, 4, offsetof(Instance, model) + column * 16);
  for (GLuint column = 0; column < 3; ++column)
    attribute(7 + column, 3, offsetof(Instance, normal) + column * 12);
  attribute(10, 4, offsetof(Instance, color));
  attribute(11, 4, offsetof(Instance, response));
  attribute(12, 2, offsetof(Instance, flags));
  gpu.instance_buffer = instance_vbo_;
}

void GlRenderBackend::DrawInstances(const MeshDraw* const* draws, int count, int stencil) {
  GpuMesh* gpu = Upload(*draws[0]->mesh, context_);
  const std::shared_ptr<Texture>& texture = draws[0]->material.texture;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, Upload(texture ? *texture : *white_, context_)->id);
  FillInstances(draws, count, texture != nullptr);
  WireInstances(*gpu);
  if (stencil != 0) {
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0xFF);
    glStencilFunc(GL_ALWAYS, stencil, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
  }
  glBindVertexArray(gpu->vao);
  glDrawElementsInstanced(GL_TRIANGLES, gpu->index_count, GL_UNSIGNED_INT, nullptr, count);
  ++stats_.draw_calls;
  stats_.meshes += count;
  stats_.triangles += gpu->index_count / 3 * count;
  if (stencil != 0) glDisable(GL_STENCIL_TEST);
}

void GlRenderBackend::DrawOutline(const MeshDraw& draw, int stencil) {
  GpuMesh* gpu = Upload(*draw.mesh, context_);
  glm::vec3 local_center = (draw.mesh->boundsMin() + draw.mesh->boundsMax()) * 0.5f;
  outline_.Set("u_model", draw.world);
  outline_.Set("u_center", glm::vec3(draw.world * glm::vec4(local_center, 1.0f)));
  outline_.Set("u_width", draw.outline_width);
  outline_.Set("u_color", draw.outline_color.vec());
  glStencilFunc(GL_NOTEQUAL, stencil, 0xFF);
  glBindVertexArray(gpu->vao);
  glDrawElements(GL_TRIANGLES, gpu->index_count, GL_UNSIGNED_INT, nullptr);
  ++stats_.draw_calls;
}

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
    Batch(Upload(texture, context_)->id, clip, triangles.data(), static_cast<int>(triangles.size() / 3 * 3));
  }
  FlushUi();
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

void GlRenderBackend::AddText(const UiTextRun& run, const UiDrawItem& item) {
  int pixels = static_cast<int>(std::lround(run.pixel_size));
  if (pixels <= 0) return;
  std::optional<Rect> clip;
  if (item.clipped) clip = item.clip;
  glm::vec4 c = item.color.vec();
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
    Vertex quad[6] = {{{x, y}, {uv.x, uv.y}, c},         {{x + w, y}, {uv.z, uv.y}, c},
                      {{x + w, y + h}, {uv.z, uv.w}, c}, {{x, y}, {uv.x, uv.y}, c},
                      {{x + w, y + h}, {uv.z, uv.w}, c}, {{x, y + h}, {uv.x, uv.w}, c}};
    Batch(drawn->texture, clip, quad, 6);
  }
}

void GlRenderBackend::Batch(unsigned texture, const std::optional<Rect>& clip, const Vertex* vertices,
                            int count) {
  if (count <= 0) return;
  if (!batch_.empty() && (batch_texture_ != texture || !SameClip(batch_clip_, clip))) FlushUi();
  batch_texture_ = texture;
  batch_clip_ = clip;
  batch_.insert(batch_.end(), vertices, vertices + count);
}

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

Texture GlRenderBackend::ReadPixels() {
  Texture shot;
  shot.path = "screenshot";
  shot.width = width_;
  shot.height = height_;
  shot.pixels.resize(static_cast<std::size_t>(width_) * height_ * 4);
  if (shot.pixels.empty()) return shot;
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, shot.pixels.data());
  return shot;
}

}  // namespace engine::gl
