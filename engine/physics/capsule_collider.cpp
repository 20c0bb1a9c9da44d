/*
 * Builds a Bullet capsule along the chosen axis and scales its length and radius separately.
 */
#include "engine/physics/capsule_collider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/bullet_math.h"

namespace engine {

void CapsuleCollider::SetRadius(float radius) {
  radius_ = std::abs(radius);
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = std::abs(height);
  ShapeChanged();
}

void CapsuleCollider::SetDirection(Axis axis) {
  direction_ = axis;
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape() const {
  // Bullet wants the length between cap centres: height 2 and radius 0.5 give 1, and a height
  // under two radii gives 0, a sphere.
  float straight = std::max(0.0f, height_ - 2.0f * radius_);
  switch (direction_) {
    case Axis::kX:
      return std::make_unique<btCapsuleShapeX>(radius_, straight);
    case Axis::kZ:
      return std::make_unique<btCapsuleShapeZ>(radius_, straight);
    case Axis::kY:
      break;
  }
  return std::make_unique<btCapsuleShape>(radius_, straight);
}

void CapsuleCollider::ApplyScale(btCollisionShape& shape, glm::vec3 scale) const {
  glm::vec3 a = glm::abs(scale);
  int axis = static_cast<int>(direction_);
  // Along kY, scale (2, 3, 1) gives radial 2 and length 3; one radial factor keeps the section
  // round.
  float radial = std::max(a[(axis + 1) % 3], a[(axis + 2) % 3]);
  btVector3 scaling(radial, radial, radial);
  scaling[axis] = a[axis];
  shape.setLocalScaling(scaling);
}

}  // namespace engine
