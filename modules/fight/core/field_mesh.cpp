/*
 * Joins mesh parts into one by appending their vertices and shifting their indices past those
 * already there.
 */
#include "modules/fight/core/field_mesh.h"

namespace modules::fight::core {

void AppendPart(engine::Mesh& into, const engine::Mesh& part, glm::vec3 offset, glm::vec4 color) {
  const auto first = static_cast<std::uint32_t>(into.positions.size());
  for (std::size_t i = 0; i < part.positions.size(); ++i) {
    into.positions.push_back(part.positions[i] + offset);
    into.normals.push_back(i < part.normals.size() ? part.normals[i] : glm::vec3(0, 1, 0));
    into.uvs.push_back(i < part.uvs.size() ? part.uvs[i] : glm::vec2(0));
    into.colors.push_back(color);
  }
  // Part indices count from 0: with 8 vertices already in `into`, index 2 becomes 10.
  for (std::uint32_t index : part.indices) into.indices.push_back(first + index);
  ++into.version;
}

}  // namespace modules::fight::core
