#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/physics/synced_transform.h"

class btRigidBody;
class btCollisionShape;
class btCompoundShape;

namespace engine {

template <class T>
class ComponentType;

class Collider;
class Physics;
class TransformFrames;

enum class ForceMode {
  kForce,           // mass * distance / s², spread over the next step
  kAcceleration,    // distance / s², spread over the next step, ignoring mass
  kImpulse,         // mass * distance / s, at once
  kVelocityChange,  // distance / s, at once, ignoring mass
};

// A body the physics world moves, made of the enabled colliders on the same object. A
// kinematic body is not moved by physics: it follows its transform and pushes others. The
// flag can be switched at any time. Vectors are in world axes; angular values in radians.
// Disabling the component takes the body (and its colliders) out of the world.
class RigidBody final : public Component {
 public:
  static void Describe(ComponentType<RigidBody>& type);

  RigidBody();
  ~RigidBody() override;

  float mass() const { return mass_; }
  void SetMass(float mass);
  // Fraction of speed lost per second (0 keeps it, 1 stops at once).
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angular_drag_; }
  void SetAngularDrag(float drag);

  bool isKinematic() const { return kinematic_; }
  void SetKinematic(bool kinematic);
  bool useGravity() const { return use_gravity_; }
  void SetUseGravity(bool use_gravity);

  glm::vec3 velocity() const;
  void SetVelocity(glm::vec3 velocity);
  glm::vec3 angularVelocity() const;
  void SetAngularVelocity(glm::vec3 velocity);

  // Ignored by kinematic bodies; wakes a sleeping one.
  void AddForce(glm::vec3 force, ForceMode mode = ForceMode::kForce);
  void AddImpulse(glm::vec3 impulse) { AddForce(impulse, ForceMode::kImpulse); }
  void AddTorque(glm::vec3 torque, ForceMode mode = ForceMode::kForce);

  // A body falls asleep after moving slower than both thresholds for a while, and wakes
  // when something touches it, moves it or pushes it.
  bool IsSleeping() const;
  void Sleep();
  void WakeUp();
  float sleepThreshold() const { return sleep_linear_; }
  float angularSleepThreshold() const { return sleep_angular_; }
  void SetSleepThresholds(float linear, float angular);

  // Where physics has the object (its transform catches up after each step).
  glm::vec3 position() const;
  glm::quat rotation() const;

  // The collider behind a child shape of the body's compound (as Bullet numbers them).
  Collider* ColliderForChild(int child) const;
  // The compound of the body's colliders, one part each; absent with a single collider.
  const btCompoundShape* colliderCompound() const { return compound_.get(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class Physics;
  friend class Collider;

  // The colliders on the object changed (enabled, disabled, reshaped).
  void CollidersChanged();
  // Rebuilds the Bullet body from the current colliders and flags and puts it in the world.
  void Rebuild();
  void Leave();
  void ApplyMass();
  void ApplyFlags();
  // Step bookkeeping: transform -> body before a step, body -> transform after it.
  void PullTransform(TransformFrames& frames, bool force);
  void PushTransform(TransformFrames& frames);
  void RescaleShapes(glm::vec3 scale);
  bool awake() const;

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angular_drag_ = 0.05f;
  bool kinematic_ = false;
  bool use_gravity_ = true;
  float sleep_linear_ = 0.4f;
  float sleep_angular_ = 0.6f;
  glm::vec3 pending_velocity_{0.0f};
  glm::vec3 pending_angular_{0.0f};

  Physics* physics_ = nullptr;
  std::unique_ptr<btRigidBody> body_;
  std::unique_ptr<btCompoundShape> compound_;
  std::unique_ptr<btCollisionShape> placeholder_;
  std::vector<Collider*> colliders_;  // in the body's shape, in child order
  glm::vec3 offset_{0.0f};            // body origin from the object origin, object axes, world scale
  glm::vec3 shape_scale_{1.0f};
  glm::mat4 synced_matrix_{0.0f};
  SyncedTransform synced_;
  std::size_t index_ = 0;
  bool in_world_ = false;
};

}  // namespace engine
