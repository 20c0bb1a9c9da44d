#include "engine/render/gl/gl_render_backend.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_inverse.hpp>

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
  if (ui_vbo_ != 0) glDeleteBuffers(1, &ui_vbo_);
  if (ui_vao_ != 0) glDeleteVertexArrays(1, &ui_vao_);
}

void GlRenderBackend::Draw(const RenderFrame& frame) {
  stats_ = {};
  if (!ok()) return;
  width_ = frame.width;
  height_ = frame.height;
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

  lit_.Use();
  lit_.Set("u_view_projection", camera.projection * camera.view);
  lit_.Set("u_to_light", -glm::normalize(frame.light.direction));  // light shines along direction
  lit_.Set("u_light_color", Rgb(frame.light.color));
  lit_.Set("u_ambient", Rgb(frame.light.ambient));
  lit_.Set("u_camera_position", camera.position);
  lit_.Set("u_camera_forward", glm::normalize(camera.forward));
  lit_.Set("u_orthographic", camera.orthographic ? 1.0f : 0.0f);
  lit_.Set("u_texture", 0);

  // Opaque meshes grouped by mesh and texture, one instanced call per group; outlined ones
  // alone, marking the stencil so their hull stays outside them; see-through ones last,
  // farthest first, without writing depth.
  std::vector<const MeshDraw*> opaque;
  std::vector<const MeshDraw*> transparent;
  std::vector<std::pair<const MeshDraw*, int>> outlined;
  for (const MeshDraw& draw : frame.meshes) {
    if (!draw.mesh || draw.mesh->indices.empty()) continue;
    if ((camera.culling_mask & (1u << (draw.layer & 31))) == 0) continue;
    if (draw.material.color.a < 0.999f) {
      transparent.push_back(&draw);
    } else if (draw.outline && draw.outline_width > 0) {
      outlined.emplace_back(&draw, static_cast<int>(outlined.size() % 255) + 1);
    } else {
      opaque.push_back(&draw);
    }
  }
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
  instances_.clear();
  for (int i = 0; i < count; ++i) {
    const MeshDraw& draw = *draws[i];
    const Material& m = draw.material;
    instances_.push_back({draw.world, glm::inverseTranspose(glm::mat3(draw.world)), m.color.vec(),
                          glm::vec4(m.ambient, m.diffuse, m.specular, std::max(1.0f, m.shininess)),
                          glm::vec2(m.unlit ? 0.0f : 1.0f, texture ? 1.0f : 0.0f)});
  }
  WireInstances(*gpu);
  glBindBuffer(GL_ARRAY_BUFFER, instance_vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)),
               instances_.data(), GL_STREAM_DRAW);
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
