#pragma once

#include "engine/physics/collider.h"

namespace engine {

template <class T>
class ComponentType;

// A capsule along one local axis: `height` is the full length including both caps.
// The radius scales with the larger of the two other axes.
class CapsuleCollider final : public Collider {
 public:
  static void Describe(ComponentType<CapsuleCollider>& type);

  enum class Axis { kX = 0, kY = 1, kZ = 2 };

  float radius() const { return radius_; }
  void SetRadius(float radius);
  float height() const { return height_; }
  void SetHeight(float height);
  Axis direction() const { return direction_; }
  void SetDirection(Axis axis);

 protected:
  std::unique_ptr<btCollisionShape> MakeShape() const override;
  void ApplyScale(btCollisionShape& shape, glm::vec3 scale) const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  Axis direction_ = Axis::kY;
};

}  // namespace engine
