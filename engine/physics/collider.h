#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <memory>

#include "engine/core/component.h"
#include "engine/physics/synced_transform.h"

class btCollisionShape;
class btCollisionObject;

namespace engine {

template <class T>
class ComponentType;

class Physics;
class RigidBody;
class TransformFrames;

// Base of the collision shapes. A collider on an object with a RigidBody becomes part of that
// body; without one it is a static collider (walls, floor) that follows its transform when
// moved. Disabling the component takes it out of collisions and out of raycasts. Sizes are in
// the object's own units: the object's world scale applies on top.
class Collider : public Component {
 public:
  static void Describe(ComponentType<Collider>& type);

  ~Collider() override;

  // Offset of the shape's centre from the object's origin, in object units.
  glm::vec3 center() const { return center_; }
  void SetCenter(glm::vec3 center);

  // Surface response, combined by multiplying (friction) or taking the larger (restitution)
  // of the two surfaces in contact.
  float friction() const { return friction_; }
  void SetFriction(float friction);
  float restitution() const { return restitution_; }
  void SetRestitution(float restitution);
  // Resistance to rolling, which lets round bodies come to rest on a flat floor.
  float rollingFriction() const { return rolling_friction_; }
  void SetRollingFriction(float friction);

  // Whether rays (pointer taps among them) stop at this collider; one that does not still
  // collides. Walls taller than the pile would otherwise catch every slanted tap.
  bool raycastTarget() const { return raycast_target_; }
  void SetRaycastTarget(bool target) { raycast_target_ = target; }

  // The rigid body this collider moves with, or nullptr for a static collider.
  RigidBody* attachedRigidbody() const;

  // World-space box around the shape as it stands now; Bullet pads it by the collision margin.
  struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
  };
  Bounds bounds();

 protected:
  Collider();

  // A new Bullet shape from the collider's own parameters (unscaled).
  virtual std::unique_ptr<btCollisionShape> MakeShape() const = 0;
  // Applies the object's world scale; the default scales every axis as given.
  virtual void ApplyScale(btCollisionShape& shape, glm::vec3 scale) const;
  // Subclasses call this when a parameter that shapes the collider changes.
  void ShapeChanged();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class Physics;
  friend class RigidBody;

  // The shape at the given world scale, made on first use.
  btCollisionShape& ShapeAt(glm::vec3 scale);
  glm::vec3 ScaledCenter() const { return center_ * shape_scale_; }
  bool inPhysics() const { return in_physics_; }
  void ApplySurface(btCollisionObject& object) const;
  void SurfaceChanged();

  // Static collider bookkeeping.
  void MakeStatic();
  void DropStatic();
  void PullTransform(TransformFrames& frames, bool force);

  glm::vec3 center_{0.0f};
  float friction_ = 0.5f;
  float restitution_ = 0.0f;
  float rolling_friction_ = 0.0f;

  std::unique_ptr<btCollisionShape> shape_;
  glm::vec3 shape_scale_{1.0f};
  bool in_physics_ = false;
  bool raycast_target_ = true;

  Physics* physics_ = nullptr;
  std::unique_ptr<btCollisionObject> static_object_;
  glm::mat4 synced_matrix_{0.0f};
  SyncedTransform synced_;
  std::size_t static_index_ = 0;
};

}  // namespace engine
