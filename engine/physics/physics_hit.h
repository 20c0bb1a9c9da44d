#pragma once

#include <glm/vec3.hpp>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace engine {

class Collider;
class RigidBody;

// The nearest enabled collider a ray met.
struct PhysicsHit {
  Ref<Collider> collider;
  Ref<GameObject> object;
  Ref<RigidBody> rigidbody;  // empty for a static collider
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};
  float distance = 0;
};

}  // namespace engine
