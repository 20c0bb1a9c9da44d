/*
 * Converts a full-extent size into a Bullet box; btBoxShape takes half extents, so 2 becomes 1.
 */
#include "engine/physics/box_collider.h"

#include "engine/physics/bullet_math.h"

namespace engine {

void BoxCollider::SetSize(glm::vec3 size) {
  size_ = glm::abs(size);
  ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape() const {
  return std::make_unique<btBoxShape>(bullet::ToBt(size_ * 0.5f));
}

}  // namespace engine
