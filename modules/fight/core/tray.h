#pragma once

#include <glm/vec2.hpp>

#include "engine/core/color.h"
#include "engine/core/component.h"

namespace engine {
template <class T>
class ComponentType;
}

namespace modules::fight::core {

// The walled field made visible: a floor under the pile, a rim along each wall and the tray's
// body below, so the pile reads as lying in a box. The walls are invisible colliders that the
// screen's shape moves; Fit lays the tray inside their inner faces. Its children "floor",
// "rims" and "body" carry the renderers (materials from the template); their meshes are built
// here to the exact size, the floor darkening towards the rims, the rims lower at the near
// side so they hide nothing of the pile.
class Tray : public engine::Component {
 public:
  // Template fields: "rimColor", "floorColor", "edgeColor" (the floor next to the rims).
  static void Describe(engine::ComponentType<Tray>& type);

  // The inside of the walls, from (min x, min z) to (max x, max z), the floor's top at y = 0.
  void Fit(glm::vec2 min, glm::vec2 max);
  glm::vec2 innerMin() const { return min_; }
  glm::vec2 innerMax() const { return max_; }

  static constexpr float kRimWidth = 0.38f;
  static constexpr float kFarRim = 0.95f;   // height of the rim at the top of the screen
  static constexpr float kSideRim = 0.7f;   // left and right
  static constexpr float kNearRim = 0.42f;  // the rim nearest the eye
  static constexpr float kBodyDepth = 0.5f;

 private:
  engine::Color rimColor_ = engine::Color::Hex(0xFF8A65);
  engine::Color floorColor_ = engine::Color::Hex(0xFFF3E0);
  engine::Color edgeColor_ = engine::Color::Hex(0xE8CFAE);
  glm::vec2 min_{0.0f};
  glm::vec2 max_{0.0f};
};

}  // namespace modules::fight::core
