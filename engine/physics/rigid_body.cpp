/*
 * Keeps one Bullet body in step with a game object and its colliders. Setters store their value
 * and pass it on if the body exists, so values set earlier are picked up when Rebuild makes it.
 * Rebuild takes the body out of the world, chooses a shape from the colliders in use, applies the
 * stored settings and puts it back. PullTransform carries a moved transform into the body and
 * PushTransform carries the simulated pose back; both record what they saw, so neither mistakes
 * the other's work for a new move. The body's origin may lie offset_ away from the object's.
 */
#include "engine/physics/rigid_body.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision_groups.h"
#include "engine/physics/physics.h"
#include "engine/physics/transform_frames.h"

namespace engine {

using bullet::Pose;
using bullet::ToBt;
using bullet::ToGlm;

namespace {
// Bullet treats a mass of zero as immovable, so SetMass raises zero and negative values to this.
constexpr float kMinimumMass = 1e-4f;
// Bullet needs a shape even when the object has no collider; Rebuild then uses a sphere of this
// radius that collides with nothing.
constexpr float kPlaceholderRadius = 0.05f;
}  // namespace

RigidBody::RigidBody() = default;

// The world holds a plain pointer to the body, so it must be taken out before body_ is freed.
RigidBody::~RigidBody() { Leave(); }

void RigidBody::SetMass(float mass) {
  mass_ = std::max(mass, kMinimumMass);
  if (body_) ApplyMass();
}

void RigidBody::SetDrag(float drag) {
  drag_ = std::clamp(drag, 0.0f, 1.0f);
  if (body_) body_->setDamping(drag_, angular_drag_);
}

void RigidBody::SetAngularDrag(float drag) {
  angular_drag_ = std::clamp(drag, 0.0f, 1.0f);
  if (body_) body_->setDamping(drag_, angular_drag_);
}

void RigidBody::SetKinematic(bool kinematic) {
  if (kinematic == kinematic_) return;
  kinematic_ = kinematic;
  // Neither way keeps speed: a kinematic body has none of its own, and a body let go
  // starts from rest.
  pending_velocity_ = pending_angular_ = glm::vec3(0.0f);
  if (in_world_) {
    Rebuild();
    // Rebuild reads the speed from the existing body, not from the pending values, so the body
    // itself has to be cleared afterwards.
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
  }
}

void RigidBody::SetUseGravity(bool use_gravity) {
  use_gravity_ = use_gravity;
  // ApplyFlags reads physics_, which OnEnable sets before Rebuild makes the body, so this test
  // covers both.
  if (body_) ApplyFlags();
}

glm::vec3 RigidBody::velocity() const {
  return body_ ? ToGlm(body_->getLinearVelocity()) : pending_velocity_;
}

void RigidBody::SetVelocity(glm::vec3 velocity) {
  if (!body_) {
    pending_velocity_ = velocity;
    return;
  }
  if (kinematic_) return;
  body_->setLinearVelocity(ToBt(velocity));
  // A sleeping body would not move on a new velocity alone, so it is woken too.
  body_->activate(true);
}

glm::vec3 RigidBody::angularVelocity() const {
  return body_ ? ToGlm(body_->getAngularVelocity()) : pending_angular_;
}

void RigidBody::SetAngularVelocity(glm::vec3 velocity) {
  if (!body_) {
    pending_angular_ = velocity;
    return;
  }
  if (kinematic_) return;
  body_->setAngularVelocity(ToBt(velocity));
  body_->activate(true);
}

// Impulses are divided by mass and velocity changes are not: 10 on a body of mass 2 adds 5 as an
// impulse and 10 as a velocity change.
void RigidBody::AddForce(glm::vec3 force, ForceMode mode) {
  if (kinematic_) return;
  if (!body_) {
    // Not in a world yet: only the instant kinds can be kept, as a starting velocity.
    if (mode == ForceMode::kImpulse) pending_velocity_ += force / mass_;
    if (mode == ForceMode::kVelocityChange) pending_velocity_ += force;
    return;
  }
  switch (mode) {
    case ForceMode::kForce:
      body_->applyCentralForce(ToBt(force));
      break;
    case ForceMode::kAcceleration:
      // Bullet divides the force by the mass again, so an acceleration of 3 on mass 2 goes in as a
      // force of 6 and comes out as 3.
      body_->applyCentralForce(ToBt(force * mass_));
      break;
    case ForceMode::kImpulse:
      body_->applyCentralImpulse(ToBt(force));
      break;
    case ForceMode::kVelocityChange:
      body_->setLinearVelocity(body_->getLinearVelocity() + ToBt(force));
      break;
  }
  body_->activate(true);
}

void RigidBody::AddTorque(glm::vec3 torque, ForceMode mode) {
  // Unlike AddForce, nothing is kept for later: without a body even the instant kinds are dropped.
  if (kinematic_ || !body_) return;
  btVector3 t = ToBt(torque);
  switch (mode) {
    case ForceMode::kForce:
      body_->applyTorque(t);
      break;
    case ForceMode::kAcceleration:
      // Inverting the inverse inertia gives the inertia tensor; Bullet multiplies by the inverse
      // again, which leaves the angular acceleration asked for.
      body_->applyTorque(body_->getInvInertiaTensorWorld().inverse() * t);
      break;
    case ForceMode::kImpulse:
      body_->applyTorqueImpulse(t);
      break;
    case ForceMode::kVelocityChange:
      body_->setAngularVelocity(body_->getAngularVelocity() + t);
      break;
  }
  body_->activate(true);
}

bool RigidBody::IsSleeping() const { return body_ && body_->getActivationState() == ISLAND_SLEEPING; }

void RigidBody::Sleep() {
  if (!body_ || kinematic_) return;
  // Speed is cleared first, or the body would resume its old motion when woken.
  body_->setLinearVelocity(btVector3(0, 0, 0));
  body_->setAngularVelocity(btVector3(0, 0, 0));
  body_->setActivationState(ISLAND_SLEEPING);
}

void RigidBody::WakeUp() {
  if (body_ && !kinematic_) body_->activate(true);
}

void RigidBody::SetSleepThresholds(float linear, float angular) {
  sleep_linear_ = std::max(linear, 0.0f);
  sleep_angular_ = std::max(angular, 0.0f);
  if (body_) body_->setSleepingThresholds(sleep_linear_, sleep_angular_);
}

glm::vec3 RigidBody::position() const {
  if (!body_) return transform().position();
  const btTransform& pose = body_->getWorldTransform();
  // Undoes the shift made in PullTransform. With offset (0, 1, 0), a body at (0, 5, 0) turned 90
  // degrees about z has a rotated offset of (-1, 0, 0), so the object is at (1, 5, 0).
  return ToGlm(pose.getOrigin()) - ToGlm(pose.getRotation()) * offset_;
}

glm::quat RigidBody::rotation() const {
  return body_ ? ToGlm(body_->getWorldTransform().getRotation()) : transform().rotation();
}

bool RigidBody::awake() const { return in_world_ && !kinematic_ && body_->isActive(); }

void RigidBody::OnEnable() {
  physics_ = &Physics::Current();
  // Colliders give up their static role before Rebuild gathers them as parts of this body.
  for (Collider* collider : gameObject().GetComponents<Collider>()) {
    if (collider->inPhysics()) collider->DropStatic();
  }
  Rebuild();
}

// Disabling does not make the colliders static again; that happens in OnDestroy.
void RigidBody::OnDisable() { Leave(); }

void RigidBody::OnDestroy() {
  // Colliders that stay behind stand still from now on.
  for (Collider* collider : gameObject().GetComponents<Collider>()) {
    if (collider->inPhysics()) collider->MakeStatic();
  }
  colliders_.clear();
  // The body must have left the world by now. It goes before the shapes it may point to.
  body_.reset();
  compound_.reset();
  placeholder_.reset();
}

// Does nothing when already out of the world, so it can be called repeatedly. The body itself is
// kept for the next Rebuild.
void RigidBody::Leave() {
  if (!in_world_) return;
  pending_velocity_ = velocity();
  pending_angular_ = angularVelocity();
  physics_->world().removeRigidBody(body_.get());
  physics_->Remove(this);
  in_world_ = false;
}

void RigidBody::CollidersChanged() {
  // A disabled body needs no work here, since OnEnable gathers the colliders afresh.
  if (isActiveAndEnabled()) Rebuild();
}

void RigidBody::Rebuild() {
  // Taken before anything changes, to be given back once a dynamic body is in the world again.
  glm::vec3 keep_velocity = velocity();
  glm::vec3 keep_angular = angularVelocity();
  Leave();

  colliders_.clear();
  for (Collider* collider : gameObject().GetComponents<Collider>()) {
    if (collider->inPhysics()) colliders_.push_back(collider);
  }
  TransformFrames frames;
  // World scale, component by component: a parent scale of (2, 2, 2) and a local one of (1, 3, 1)
  // give (2, 6, 2). Setting it here spares PullTransform below a second rescale.
  shape_scale_ = frames.Of(transform().parent()).scale * transform().localScale();

  // Held locally until the body has switched shape, because the body may still point at the old
  // compound in compound_.
  std::unique_ptr<btCompoundShape> compound;
  btCollisionShape* shape = nullptr;
  offset_ = glm::vec3(0.0f);
  if (colliders_.empty()) {
    if (!placeholder_) placeholder_ = std::make_unique<btSphereShape>(kPlaceholderRadius);
    shape = placeholder_.get();
  } else if (colliders_.size() == 1) {
    shape = &colliders_[0]->ShapeAt(shape_scale_);
    // A lone collider needs no compound: the body's origin, and so its centre of mass, moves to
    // the collider's centre. With several, the origin stays at the object and each child carries
    // its own centre.
    offset_ = colliders_[0]->ScaledCenter();
  } else {
    compound = std::make_unique<btCompoundShape>(true, static_cast<int>(colliders_.size()));
    for (Collider* collider : colliders_) {
      btCollisionShape& child = collider->ShapeAt(shape_scale_);
      compound->addChildShape(btTransform(btQuaternion::getIdentity(), ToBt(collider->ScaledCenter())),
                              &child);
    }
    shape = compound.get();
  }

  if (!body_) {
    // No motion state is given, since PullTransform and PushTransform copy the poses. Inertia is
    // left at zero until ApplyMass.
    btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, shape);
    body_ = std::make_unique<btRigidBody>(info);
    body_->setUserPointer(this);
    body_->setUserIndex(kRigidBodyTag);
  } else {
    body_->setCollisionShape(shape);
  }
  compound_ = std::move(compound);
  // A body has one surface, so the first collider decides it for the whole compound.
  if (!colliders_.empty()) colliders_[0]->ApplySurface(*body_);
  body_->setDamping(drag_, angular_drag_);
  body_->setSleepingThresholds(sleep_linear_, sleep_angular_);
  // A thin body (a coin, a leaf, a cookie) falls further in one step than half its
  // thickness when dropped from high: past that a step is swept, so it lands on the floor
  // instead of dipping through it. Thicker ones never fall that far in a step.
  btVector3 low, high;
  shape->getAabb(btTransform::getIdentity(), low, high);
  const btVector3 extent = high - low;
  const btScalar thinnest = extent[extent.minAxis()];
  constexpr btScalar kSweptBelow = 0.5f;
  // A thickness of 0.1 gives a threshold of 0.05 and a sphere radius of 0.04, which fits inside
  // the body. From 0.5 up both are zero, which turns sweeping off.
  body_->setCcdMotionThreshold(thinnest < kSweptBelow ? thinnest * 0.5f : 0.0f);
  body_->setCcdSweptSphereRadius(thinnest < kSweptBelow ? thinnest * 0.4f : 0.0f);
  ApplyMass();
  PullTransform(frames, true);

  int group = kinematic_ ? kKinematicGroup : kDynamicGroup;
  int mask = kinematic_ ? kKinematicMask : kDynamicMask;
  // Without colliders the body still moves and falls, but touches nothing.
  if (colliders_.empty()) group = mask = kNothing;
  // Must come before addRigidBody, which gives a dynamic body the world's gravity unless the flag
  // set here forbids it.
  ApplyFlags();
  // With no room the body stays built but outside the world, and in_world_ remains false.
  if (!physics_->HasRoom(gameObject().name())) return;
  physics_->world().addRigidBody(body_.get(), group, mask);
  physics_->Add(this);
  in_world_ = true;
  if (!kinematic_) {
    body_->setLinearVelocity(ToBt(keep_velocity));
    body_->setAngularVelocity(ToBt(keep_angular));
  }
}

void RigidBody::ApplyMass() {
  if (kinematic_) {
    body_->setMassProps(0, btVector3(0, 0, 0));
    body_->setCollisionFlags(body_->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    // A kinematic body is kept from falling asleep. Leaving this state takes forceActivationState
    // as below, because the plain setter refuses to change it.
    body_->forceActivationState(DISABLE_DEACTIVATION);
  } else {
    btVector3 inertia(0, 0, 0);
    // Inertia comes from the current shape, so a shape must be set or rescaled before this runs.
    body_->getCollisionShape()->calculateLocalInertia(mass_, inertia);
    body_->setCollisionFlags(body_->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    body_->setMassProps(mass_, inertia);
    body_->forceActivationState(ACTIVE_TAG);
    body_->activate(true);
  }
  body_->updateInertiaTensor();
}

void RigidBody::ApplyFlags() {
  if (use_gravity_ && !kinematic_) {
    body_->setFlags(body_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    body_->setGravity(physics_->world().getGravity());
  } else {
    // The flag stops later changes of world gravity from reaching the body; the zero clears what
    // it already had.
    body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body_->setGravity(btVector3(0, 0, 0));
  }
}

Collider* RigidBody::ColliderForChild(int child) const {
  if (colliders_.empty()) return nullptr;
  // Compound children are added in the order of colliders_, so the index fits both. With three
  // colliders, child 2 is the third, and -1 falls back to the first. With a lone collider the
  // index is ignored.
  if (compound_ && child >= 0 && child < static_cast<int>(colliders_.size())) return colliders_[child];
  return colliders_[0];
}

void RigidBody::RescaleShapes(glm::vec3 scale) {
  shape_scale_ = scale;
  for (std::size_t i = 0; i < colliders_.size(); ++i) {
    Collider* collider = colliders_[i];
    collider->ShapeAt(scale);
    if (compound_) {
      compound_->updateChildTransform(
          static_cast<int>(i), btTransform(btQuaternion::getIdentity(), ToBt(collider->ScaledCenter())),
          false);
    }
  }
  // The children were updated without refreshing the bounds, so this is done once for all of them.
  if (compound_) compound_->recalculateLocalAabb();
  if (colliders_.size() == 1) offset_ = colliders_[0]->ScaledCenter();
  ApplyMass();
}

void RigidBody::PullTransform(TransformFrames& frames, bool force) {
  Transform& t = transform();
  const TransformFrames::Frame& frame = frames.Of(t.parent());
  if (!force && synced_.Matches(frame.matrix, t)) return;
  synced_.Record(frame.matrix, t);
  glm::mat4 matrix = frame.matrix * t.localMatrix();
  // The local values can change while the world matrix does not: a parent at x 2 with local 3,
  // then a parent at 4 with local 1, both give 5. Such a body is left undisturbed.
  if (!force && matrix == synced_matrix_) return;
  synced_matrix_ = matrix;
  glm::vec3 scale = frame.scale * t.localScale();
  // Goes before the pose is built, since rescaling can change offset_.
  if (scale != shape_scale_) RescaleShapes(scale);
  glm::quat rotation = frame.rotation * t.localRotation();
  btTransform pose = Pose(glm::vec3(matrix[3]) + rotation * offset_, rotation);
  body_->setWorldTransform(pose);
  // A kinematic body keeps its previous pose so Bullet can tell how fast it moved.
  if (!kinematic_ || force) body_->setInterpolationWorldTransform(pose);
  // During Rebuild the body is still outside the world and has no bounds there to update; adding
  // it takes care of that.
  if (in_world_) {
    if (!kinematic_) body_->activate(true);
    physics_->world().updateSingleAabb(body_.get());
  }
}

void RigidBody::PushTransform(TransformFrames& frames) {
  if (kinematic_) return;
  const btTransform& pose = body_->getWorldTransform();
  glm::quat rotation = ToGlm(pose.getRotation());
  glm::vec3 position = ToGlm(pose.getOrigin()) - rotation * offset_;
  Transform& t = transform();
  const Transform* parent = t.parent();
  if (parent == nullptr) {
    t.SetLocalPosition(position);
    t.SetLocalRotation(rotation);
  } else {
    // World to parent space: with an unrotated, unscaled parent at x 10, a body at x 12 gets local
    // x 2.
    t.SetLocalPosition(glm::vec3(frames.InverseOf(parent) * glm::vec4(position, 1.0f)));
    t.SetLocalRotation(glm::inverse(frames.Of(parent).rotation) * rotation);
  }
  const glm::mat4& parent_matrix = frames.Of(parent).matrix;
  // Worked out from the transform as just written, not from Bullet's pose, because PullTransform
  // compares exactly. Without this record the body's own motion would look like an outside move
  // and wake it again and again.
  synced_matrix_ = parent_matrix * t.localMatrix();
  synced_.Record(parent_matrix, t);
  // Children of this object now have a moved parent.
  if (gameObject().childCount() > 0) frames.Forget();
}

}  // namespace engine
