#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/physics/collider.h"

namespace engine {

template <class T>
class ComponentType;

// A compound of convex hulls for things one hull would fill in (a cup's handle, a banana's
// curve, a horseshoe's gap), so they rest and stack as they look. Each hull is cut down to at
// most maxPoints corners; a single hull is a plain hull shape.
class HullsCollider final : public Collider {
 public:
  static void Describe(ComponentType<HullsCollider>& type);

  static constexpr int kDefaultMaxPoints = 10;

  void SetHulls(std::vector<std::vector<glm::vec3>> hulls);
  const std::vector<std::vector<glm::vec3>>& hulls() const { return hulls_; }
  int maxPoints() const { return max_points_; }
  void SetMaxPoints(int points);

  // The corners in use per hull (object units), for tests and debug drawing.
  std::vector<std::vector<glm::vec3>> HullPoints() const;

 protected:
  std::unique_ptr<btCollisionShape> MakeShape() const override;
  void Start() override;

 private:
  std::vector<std::vector<glm::vec3>> hulls_;
  int max_points_ = kDefaultMaxPoints;
};

}  // namespace engine
