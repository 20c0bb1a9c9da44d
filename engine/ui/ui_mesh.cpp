/*
 * Appends quads and polygon fans to an indexed triangle list, offsetting new indices by the
 * vertices already there, so many shapes share one mesh.
 */
#include "engine/ui/ui_mesh.h"

#include <cmath>

namespace engine {

void UiMesh::AddQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uv_min, glm::vec2 uv_max) {
  auto base = static_cast<std::uint32_t>(vertices.size());
  vertices.push_back({{min.x, min.y}, {uv_min.x, uv_min.y}});
  vertices.push_back({{min.x, max.y}, {uv_min.x, uv_max.y}});
  vertices.push_back({{max.x, max.y}, {uv_max.x, uv_max.y}});
  vertices.push_back({{max.x, min.y}, {uv_max.x, uv_min.y}});
  // With 4 vertices already stored, base is 4 and the two triangles are 4-5-6 and 6-7-4, sharing
  // the diagonal.
  indices.insert(indices.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
}

void UiMesh::AddFan(const std::vector<UiVertex>& polygon) {
  if (polygon.size() < 3) return;
  auto base = static_cast<std::uint32_t>(vertices.size());
  vertices.insert(vertices.end(), polygon.begin(), polygon.end());
  // Five points give the triangles 0-1-2, 0-2-3 and 0-3-4, each offset by base.
  for (std::uint32_t i = 1; i + 1 < polygon.size(); ++i)
    indices.insert(indices.end(), {base, base + i, base + i + 1});
}

float UiMesh::Area() const {
  float area = 0;
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    glm::vec2 a = vertices[indices[i]].position;
    glm::vec2 b = vertices[indices[i + 1]].position;
    glm::vec2 c = vertices[indices[i + 2]].position;
    // The absolute value makes winding irrelevant; overlapping triangles are counted twice.
    area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return area;
}

}  // namespace engine
