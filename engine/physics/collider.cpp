/*
 * Keeps a Bullet shape, built when first needed, and brings it into physics either as a static
 * object of its own or through the rigid body found by attachedRigidbody. OnEnable chooses between
 * the two, and later changes go to whichever is in use. Bullet refers to the shape by raw pointer,
 * so a shape in use is let go of before it is freed. PullTransform carries transform changes to
 * the static object.
 */
#include "engine/physics/collider.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/collision_groups.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/transform_frames.h"

namespace engine {

using bullet::Pose;
using bullet::ToBt;

Collider::Collider() = default;

Collider::~Collider() {
  if (static_object_) DropStatic();
}

RigidBody* Collider::attachedRigidbody() const { return GetComponent<RigidBody>(); }

Collider::Bounds Collider::bounds() {
  const Transform& t = transform();
  glm::quat rotation = t.rotation();
  btCollisionShape& shape = ShapeAt(t.lossyScale());
  btVector3 low, high;
  shape.getAabb(Pose(t.position() + rotation * ScaledCenter(), rotation), low, high);
  return {bullet::ToGlm(low), bullet::ToGlm(high)};
}

void Collider::SetCenter(glm::vec3 center) {
  center_ = center;
  ShapeChanged();
}

void Collider::SetFriction(float friction) {
  friction_ = friction;
  SurfaceChanged();
}

void Collider::SetRestitution(float restitution) {
  restitution_ = restitution;
  SurfaceChanged();
}

void Collider::SetRollingFriction(float friction) {
  rolling_friction_ = friction;
  SurfaceChanged();
}

void Collider::ApplyScale(btCollisionShape& shape, glm::vec3 scale) const {
  shape.setLocalScaling(ToBt(glm::abs(scale)));
}

void Collider::ApplySurface(btCollisionObject& object) const {
  object.setFriction(friction_);
  object.setRestitution(restitution_);
  object.setRollingFriction(rolling_friction_);
  object.setSpinningFriction(rolling_friction_);
}

// The reference holds until ShapeChanged or OnDestroy resets the shape; a new scale alters the
// same shape in place.
btCollisionShape& Collider::ShapeAt(glm::vec3 scale) {
  if (!shape_) {
    shape_ = MakeShape();
    ApplyScale(*shape_, scale);
    shape_scale_ = scale;
  } else if (scale != shape_scale_) {
    ApplyScale(*shape_, scale);
    shape_scale_ = scale;
  }
  return *shape_;
}

void Collider::ShapeChanged() {
  // Out of physics the shape is just dropped, and ShapeAt builds it with the new values when next
  // asked.
  if (!in_physics_) {
    shape_.reset();
    return;
  }
  if (static_object_) {
    // The static object points at the shape, so it goes first; MakeStatic then builds the new
    // shape through its forced pull.
    DropStatic();
    shape_.reset();
    MakeStatic();
  } else if (RigidBody* body = attachedRigidbody()) {
    // The body lets go of the old shape before it is freed.
    body->Leave();
    shape_.reset();
    body->CollidersChanged();
  }
}

void Collider::SurfaceChanged() {
  if (static_object_) {
    ApplySurface(*static_object_);
  } else if (RigidBody* body = attachedRigidbody(); body != nullptr && in_physics_) {
    body->CollidersChanged();
  }
}

void Collider::OnEnable() {
  physics_ = &Physics::Current();
  in_physics_ = true;
  if (RigidBody* body = attachedRigidbody()) {
    body->CollidersChanged();
  } else {
    MakeStatic();
  }
}

void Collider::OnDisable() {
  in_physics_ = false;
  if (static_object_) {
    DropStatic();
  } else if (RigidBody* body = attachedRigidbody()) {
    body->CollidersChanged();
  }
}

void Collider::OnDestroy() { shape_.reset(); }

void Collider::MakeStatic() {
  // Without room static_object_ stays null, which the other methods test before using it.
  if (static_object_ || physics_ == nullptr || !physics_->HasRoom(gameObject().name())) return;
  static_object_ = std::make_unique<btCollisionObject>();
  static_object_->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
  // Counted as asleep, so Bullet skips contacts between it and sleeping bodies.
  static_object_->setActivationState(ISLAND_SLEEPING);
  static_object_->setUserPointer(this);
  static_object_->setUserIndex(kStaticColliderTag);
  ApplySurface(*static_object_);
  TransformFrames frames;
  // Forced, because the object needs its shape and pose before the world can compute its bounds.
  PullTransform(frames, true);
  physics_->world().addCollisionObject(static_object_.get(), kStaticGroup, kStaticMask);
  physics_->Add(this);
}

void Collider::DropStatic() {
  if (!static_object_) return;
  // The world keeps a raw pointer, so the object must leave it before the reset frees it.
  physics_->world().removeCollisionObject(static_object_.get());
  physics_->Remove(this);
  static_object_.reset();
}

// Needs static_object_ to exist; `force` skips both checks for unchanged input.
void Collider::PullTransform(TransformFrames& frames, bool force) {
  Transform& t = transform();
  const TransformFrames::Frame& frame = frames.Of(t.parent());
  if (!force && synced_.Matches(frame.matrix, t)) return;
  synced_.Record(frame.matrix, t);
  glm::mat4 matrix = frame.matrix * t.localMatrix();
  // Inputs can change without moving the collider: a parent shifted by 1 and a child by -1 give
  // the same matrix, and Bullet is left alone.
  if (!force && matrix == synced_matrix_) return;
  synced_matrix_ = matrix;
  btCollisionShape& shape = ShapeAt(frame.scale * t.localScale());
  static_object_->setCollisionShape(&shape);
  glm::quat rotation = frame.rotation * t.localRotation();
  static_object_->setWorldTransform(Pose(glm::vec3(matrix[3]) + rotation * ScaledCenter(), rotation));
  // There is no handle during MakeStatic, as the object is not in the world yet; adding it
  // computes the box.
  if (static_object_->getBroadphaseHandle() != nullptr)
    physics_->world().updateSingleAabb(static_object_.get());
}

}  // namespace engine
