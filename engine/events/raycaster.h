#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace engine {

struct RaycastHit {
  Ref<GameObject> target;
  float distance = 0;
  glm::vec3 world_position{0.0f};
};

// Finds what lies under a screen point. The event system asks its raycasters in order and
// the first hit wins, so the UI (order 0) covers the 3D field (physics raycaster, order 100).
class Raycaster {
 public:
  virtual ~Raycaster() = default;
  virtual int RaycastOrder() const = 0;
  virtual std::optional<RaycastHit> Raycast(glm::vec2 screen_point) = 0;
};

}  // namespace engine
