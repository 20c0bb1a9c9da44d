#pragma once

#include "engine/physics/collider.h"

namespace engine {

template <class T>
class ComponentType;

// A sphere; a non-uniform scale takes the largest axis.
class SphereCollider final : public Collider {
 public:
  static void Describe(ComponentType<SphereCollider>& type);

  float radius() const { return radius_; }
  void SetRadius(float radius);

 protected:
  std::unique_ptr<btCollisionShape> MakeShape() const override;
  void ApplyScale(btCollisionShape& shape, glm::vec3 scale) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
