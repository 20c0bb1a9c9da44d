#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Triangle mesh with per-vertex normals and texture coordinates. Shared between the
// objects that use it; a renderer back-end keeps its buffers in `gpu`.
struct Mesh {
  std::string name;
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec2> uvs;
  std::vector<std::uint32_t> indices;
  std::uint64_t version = 1;
  std::shared_ptr<void> gpu;

  glm::vec3 boundsMin() const;
  glm::vec3 boundsMax() const;
};

}  // namespace engine
