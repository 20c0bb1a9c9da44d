#pragma once

#include "engine/physics/collider.h"

namespace engine {

template <class T>
class ComponentType;

// A box of `size` (full extents) around the collider's centre.
class BoxCollider final : public Collider {
 public:
  static void Describe(ComponentType<BoxCollider>& type);

  glm::vec3 size() const { return size_; }
  void SetSize(glm::vec3 size);

 protected:
  std::unique_ptr<btCollisionShape> MakeShape() const override;

 private:
  glm::vec3 size_{1.0f};
};

}  // namespace engine
