#pragma once

#include <glm/vec2.hpp>

#include "engine/core/ref.h"

namespace engine {
class Image;
}

namespace modules::fight {

// Four masks darkening a screen but for a square hole, and a highlight in the hole, as the
// guides lay them. The masks are anchored along the top, bottom, left and right edges (top and
// bottom stretched over the width, left and right over the height). Coordinates are design
// units from the bottom-left corner of an `area`-sized layer.
struct GuideMasks {
  engine::Ref<engine::Image> top;
  engine::Ref<engine::Image> bottom;
  engine::Ref<engine::Image> left;
  engine::Ref<engine::Image> right;
  engine::Ref<engine::Image> highlight;

  // A hole of side 2 x `half` centred on `centre`; near an edge a mask shrinks to nothing
  // rather than turning inside out.
  void Place(glm::vec2 area, glm::vec2 centre, float half) const;
};

}  // namespace modules::fight
