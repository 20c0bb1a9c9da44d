#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

namespace engine {

struct UiVertex {
  glm::vec2 position;
  glm::vec2 uv;
};

// Triangles a graphic draws, in the graphic's local rect space (or in screen pixels once
// the render list has transformed them).
struct UiMesh {
  std::vector<UiVertex> vertices;
  std::vector<std::uint32_t> indices;

  void Clear() {
    vertices.clear();
    indices.clear();
  }
  bool empty() const { return indices.empty(); }
  // Two triangles over [min, max] with the texture region [uv_min, uv_max].
  void AddQuad(glm::vec2 min, glm::vec2 max, glm::vec2 uv_min, glm::vec2 uv_max);
  // A polygon fanned out from its first vertex (convex, or star-shaped around it).
  void AddFan(const std::vector<UiVertex>& polygon);
  // Total area covered by the triangles, for checks.
  float Area() const;
};

}  // namespace engine
