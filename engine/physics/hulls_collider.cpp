/*
 * Builds one collision shape from several point sets. Each set is reduced to hull corners whenever
 * a shape is made, so the stored points stay whole and a new corner limit works from them afresh.
 * Both setters end in ShapeChanged. How many sets survive decides the result: a small sphere, a
 * plain hull or a compound.
 */
#include "engine/physics/hulls_collider.h"

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/hull_points.h"

namespace engine {

namespace {

// A compound that owns its parts (Bullet's only points at them).
class OwningCompound final : public btCompoundShape {
 public:
  // The base is built before parts_, so parts.size() is read before the vector is moved from.
  explicit OwningCompound(std::vector<std::unique_ptr<btCollisionShape>> parts)
      : btCompoundShape(false, static_cast<int>(parts.size())), parts_(std::move(parts)) {
    btTransform identity;
    identity.setIdentity();
    for (const auto& part : parts_) addChildShape(identity, part.get());
  }

 private:
  std::vector<std::unique_ptr<btCollisionShape>> parts_;
};

}  // namespace

void HullsCollider::SetHulls(std::vector<std::vector<glm::vec3>> hulls) {
  hulls_ = std::move(hulls);
  ShapeChanged();
}

void HullsCollider::SetMaxPoints(int points) {
  max_points_ = std::max(points, 4);
  ShapeChanged();
}

std::vector<std::vector<glm::vec3>> HullsCollider::HullPoints() const {
  std::vector<std::vector<glm::vec3>> corners;
  for (const auto& hull : hulls_) {
    std::vector<glm::vec3> c = ReduceToHull(hull, max_points_);
    // Sets that give no hull, such as those under four points, are dropped, so indices here need
    // not match hulls_.
    if (c.size() >= 4) corners.push_back(std::move(c));
  }
  return corners;
}

void HullsCollider::Start() {
  if (hulls_.empty())
    Log::Error("hulls collider on '{}': no hulls; it is a small sphere", gameObject().name());
}

std::unique_ptr<btCollisionShape> HullsCollider::MakeShape() const {
  std::vector<std::vector<glm::vec3>> corners = HullPoints();
  if (corners.empty()) return std::make_unique<btSphereShape>(0.1f);
  if (corners.size() == 1) return MakeHullShape(corners.front());
  std::vector<std::unique_ptr<btCollisionShape>> parts;
  for (const auto& c : corners) parts.push_back(MakeHullShape(c));
  return std::make_unique<OwningCompound>(std::move(parts));
}

}  // namespace engine
