/*
 * Turns a graphic into render-list entries. AppendDrawItems settles the colour, has PopulateMesh
 * build triangles in local space, and hands both to AppendMesh, which moves the vertices to screen
 * pixels and records one draw item. A subclass can therefore replace just the mesh or the texture
 * and keep the rest of the path.
 */
#include "engine/ui/graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/component_registry.h"
#include "engine/core/game_object.h"

namespace engine {

void Graphic::Describe(ComponentType<Graphic>& type) {
  type.Field("color", &Graphic::color_).Field("raycastTarget", &Graphic::raycast_target_);
}

Color Graphic::DrawColor(float group_alpha) const {
  Color c = color_ * state_tint_;
  c.a *= group_alpha;
  return c;
}

RectTransform* Graphic::rectTransform() const { return gameObject().rectTransform(); }

void Graphic::PopulateMesh(UiMesh& mesh) const {
  RectTransform* rt = rectTransform();
  if (rt == nullptr) return;
  Rect r = rt->rect();
  mesh.AddQuad(r.min(), r.max(), {0, 0}, {1, 1});
}

void Graphic::AppendDrawItems(UiRenderList& list, const UiDrawState& state) {
  Color color = DrawColor(state.alpha);
  // Tested before the mesh is built, so a fully faded graphic adds no vertices and no item.
  if (color.a <= 0) return;
  UiMesh mesh;
  PopulateMesh(mesh);
  AppendMesh(list, mesh, state, color, mainTexture(), this);
}

void AppendMesh(UiRenderList& list, const UiMesh& mesh, const UiDrawState& state, Color color,
                std::shared_ptr<Texture> texture, Graphic* source) {
  if (mesh.empty()) return;
  // Mesh indices count from 0 but the vertex list is shared, so they are shifted by the vertices
  // already present: with 8 there, index 2 becomes 10. Read this before pushing any vertices.
  auto base = static_cast<std::uint32_t>(list.vertices.size());
  for (const UiVertex& v : mesh.vertices) {
    glm::vec4 p = state.world * glm::vec4(v.position, 0.0f, 1.0f);
    list.vertices.push_back({{p.x, p.y}, v.uv});
  }
  UiDrawItem item;
  item.kind = UiDrawItem::Kind::kGeometry;
  item.texture = std::move(texture);
  item.color = color;
  item.clipped = state.clipped;
  item.clip = state.clip;
  item.first_index = static_cast<std::uint32_t>(list.indices.size());
  item.index_count = static_cast<std::uint32_t>(mesh.indices.size());
  item.source = source;
  for (std::uint32_t index : mesh.indices) list.indices.push_back(base + index);
  list.items.push_back(std::move(item));
}

Rect ScreenBounds(const glm::mat4& world, const Rect& local) {
  glm::vec2 lo(INFINITY), hi(-INFINITY);
  // All four corners are needed, since under rotation any of them can be the extreme one.
  for (glm::vec2 corner : {local.min(), glm::vec2(local.x, local.y + local.height), local.max(),
                           glm::vec2(local.x + local.width, local.y)}) {
    glm::vec4 p = world * glm::vec4(corner, 0.0f, 1.0f);
    lo = glm::min(lo, glm::vec2(p));
    hi = glm::max(hi, glm::vec2(p));
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// The length of the transformed x axis, so rotation does not change it: a column of (3, 4) gives
// 5.
float PixelScale(const glm::mat4& world) { return std::hypot(world[0][0], world[0][1]); }

}  // namespace engine
