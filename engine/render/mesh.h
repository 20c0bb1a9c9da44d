#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Triangle mesh with per-vertex normals and texture coordinates, and optionally per-vertex
// colours for meshes made of parts: rgb multiplies the material's colour, alpha scales its
// highlight (1 glossy as the material says, 0 matte), so one mesh carries plastic and cloth
// parts in one draw. Without colours every vertex is white and glossy. Shared between the
// objects that use it; a renderer back-end keeps its buffers in `gpu`.
struct Mesh {
  std::string name;
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec2> uvs;
  std::vector<glm::vec4> colors;  // empty, or one per position
  std::vector<std::uint32_t> indices;
  std::uint64_t version = 1;
  std::shared_ptr<void> gpu;

  glm::vec3 boundsMin() const;
  glm::vec3 boundsMax() const;
};

}  // namespace engine
