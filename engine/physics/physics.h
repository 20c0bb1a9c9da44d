#pragma once

#include <cstddef>
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/subsystem.h"
#include "engine/physics/physics_hit.h"
#include "engine/physics/ray.h"

class btDiscreteDynamicsWorld;

namespace engine {

class Runtime;
class RigidBody;
class Collider;
class TransformFrames;

// The runtime's one physics world (Bullet). Each fixed step it pushes moved transforms into
// bodies and static colliders, advances the world by one step and writes the poses of moving
// bodies back to their transforms. Gravity is -9.81 along y.
class Physics final : public Subsystem {
 public:
  static constexpr float kGravity = -9.81f;

  explicit Physics(Runtime& runtime);
  ~Physics() override;

  // The physics of the current runtime.
  static Physics& Current();

  glm::vec3 gravity() const;
  void SetGravity(glm::vec3 gravity);
  // Solver passes per step: more give stiffer piles, each costs about the same.
  int solverIterations() const;
  void SetSolverIterations(int iterations);

  // The nearest enabled collider along the ray, up to max_distance.
  std::optional<PhysicsHit> Raycast(const Ray& ray, float max_distance = 1000.0f);
  // The same answer by Bullet's own search, which tries every collider in the world: slower,
  // kept to check Raycast against.
  std::optional<PhysicsHit> RaycastByBullet(const Ray& ray, float max_distance = 1000.0f);
  // Pushes moved transforms into their bodies now; the step and Raycast do this themselves.
  void SyncTransforms();

  std::size_t bodyCount() const { return bodies_.size(); }
  std::size_t staticColliderCount() const { return statics_.size(); }
  // Non-kinematic bodies that are not asleep.
  std::size_t awakeBodyCount() const;

  void OnFixedStep(float step) override;

  // Bodies and static colliders the world can hold at once.
  static constexpr std::size_t kCapacity = 1u << 15;

 private:
  friend class RigidBody;
  friend class Collider;
  struct World;

  btDiscreteDynamicsWorld& world();
  // Whether one more body or static collider fits; logs an error naming `object` if not.
  bool HasRoom(const std::string& object) const;
  void Add(RigidBody* body);
  void Remove(RigidBody* body);
  void Add(Collider* collider);
  void Remove(Collider* collider);
  // The bounding volumes Raycast tests first, as the world stands now.
  void MeasureRayTargets();

  std::unique_ptr<World> world_;
  std::vector<RigidBody*> bodies_;
  std::vector<Collider*> statics_;
  std::vector<char> was_awake_;
  // Transform::moves() when every body and collider last matched its transform.
  std::uint64_t synced_moves_ = UINT64_MAX;
};

}  // namespace engine
