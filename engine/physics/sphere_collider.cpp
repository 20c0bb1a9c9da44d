/*
 * Builds a Bullet sphere from the stored radius and keeps it round under any object scale.
 */
#include "engine/physics/sphere_collider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/bullet_math.h"

namespace engine {

void SphereCollider::SetRadius(float radius) {
  radius_ = std::abs(radius);
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape() const {
  return std::make_unique<btSphereShape>(radius_);
}

void SphereCollider::ApplyScale(btCollisionShape& shape, glm::vec3 scale) const {
  // A mirrored axis counts by its size: scale (-3, 1, 2) gives 3.
  glm::vec3 a = glm::abs(scale);
  float s = std::max({a.x, a.y, a.z});
  shape.setLocalScaling(btVector3(s, s, s));
}

}  // namespace engine
