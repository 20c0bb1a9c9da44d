/*
 * Finds the two corners of a mesh's axis-aligned bounds in its own space by scanning the positions
 * on each call; a mesh without vertices gives the origin for both.
 */
#include "engine/render/mesh.h"

#include <glm/common.hpp>
#include <limits>

namespace engine {

glm::vec3 Mesh::boundsMin() const {
  if (positions.empty()) return glm::vec3(0.0f);
  glm::vec3 low(std::numeric_limits<float>::max());
  for (const glm::vec3& p : positions) low = glm::min(low, p);
  return low;
}

glm::vec3 Mesh::boundsMax() const {
  if (positions.empty()) return glm::vec3(0.0f);
  glm::vec3 high(std::numeric_limits<float>::lowest());
  for (const glm::vec3& p : positions) high = glm::max(high, p);
  return high;
}

}  // namespace engine
