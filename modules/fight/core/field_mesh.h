#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/mesh.h"

namespace modules::fight::core {

// Adds `part` to `into`, moved by `offset` and painted `color` (vertex colour: rgb times the
// material's colour, alpha its gloss), so a piece of scenery made of parts is one draw.
void AppendPart(engine::Mesh& into, const engine::Mesh& part, glm::vec3 offset, glm::vec4 color);

}  // namespace modules::fight::core
