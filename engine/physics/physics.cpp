#include "engine/physics/physics.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <LinearMath/btAabbUtil2.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/cached_axis_convex_algorithm.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision_groups.h"
#include "engine/physics/dynamics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sweep_broadphase.h"
#include "engine/physics/transform_frames.h"

namespace engine {

using bullet::ToBt;
using bullet::ToGlm;

namespace {

// The collider a ray result landed on: a static collider, or a rigid body's compound child.
const Collider* HitCollider(const btCollisionObject* object, int child) {
  if (object->getUserIndex() == kRigidBodyTag)
    return static_cast<const RigidBody*>(object->getUserPointer())->ColliderForChild(child);
  return static_cast<const Collider*>(object->getUserPointer());
}

// Remembers which compound child the closest hit was on; passes colliders rays do not stop at.
struct ClosestHit : btCollisionWorld::ClosestRayResultCallback {
  using ClosestRayResultCallback::ClosestRayResultCallback;
  int child = -1;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normal_in_world) override {
    const int part = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    const Collider* collider = HitCollider(result.m_collisionObject, part);
    if (collider != nullptr && !collider->raycastTarget()) return m_closestHitFraction;
    child = part;
    return ClosestRayResultCallback::addSingleResult(result, normal_in_world);
  }
};

}  // namespace

struct Physics::World {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btGjkEpaPenetrationDepthSolver depth_solver;
  CachedAxisConvexAlgorithm::CreateFunc convex_pairs{depth_solver};
  // Sweep and prune: piles move coherently, so box overlaps change little from step to step.
  // Bodies outside the bounds still collide, with looser boxes. Bullet's default capacity
  // reserves room for a million and a half up front.
  SweepBroadphase broadphase{kCapacity};
  btSequentialImpulseConstraintSolver solver;
  DynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  // What a ray may hit, nearest entry first; kept to spare an allocation per ray.
  std::vector<std::pair<btScalar, btCollisionObject*>> ray_candidates;
  // Every ray target's box in world space, side by side: taps come while the pile rests, and
  // nothing in it moves from one tap to the next.
  struct RayTarget {
    btVector3 local_box[2];  // in the shape's own axes: tighter round a turned hull
    btTransform pose;
    btCollisionObject* object;
    const Collider* static_collider;  // nullptr for a body
  };
  std::vector<RayTarget> ray_targets;
  std::vector<std::array<btVector3, 2>> ray_boxes;  // each target's box in world axes
  bool ray_targets_valid = false;
};

Physics::Physics(Runtime&) : world_(std::make_unique<World>()) {
  // Piles settle into sleep after a second of stillness rather than Bullet's two.
  gDeactivationTime = 1.0f;
  CachedAxisConvexAlgorithm::Register(world_->dispatcher, world_->convex_pairs);
  world_->world.setGravity(btVector3(0, kGravity, 0));
  // Only moving objects get new boxes each step; whatever is moved by hand updates its own.
  world_->world.setForceUpdateAllAabbs(false);
  btContactSolverInfo& solver = world_->world.getSolverInfo();
  solver.m_numIterations = 5;
  solver.m_splitImpulse = 1;
  // Firmer push-out than Bullet's defaults: a whole level is dropped at once, overlapping,
  // and the pile must sort itself out without sinking into the floor; a softer split-impulse
  // push keeps the first overlaps from throwing elements into the walls.
  solver.m_erp = 0.4f;
  solver.m_erp2 = 0.6f;
  solver.m_solverMode |= SOLVER_ENABLE_FRICTION_DIRECTION_CACHING;
}

Physics::~Physics() {
  // Components leave the world when the scene goes, which happens before subsystems; anything
  // still listed belongs to a component that outlives us and must not point here any more.
  for (RigidBody* body : bodies_) body->Leave();
  for (Collider* collider : statics_) collider->DropStatic();
}

Physics& Physics::Current() {
  Runtime* runtime = Runtime::Current();
  assert(runtime != nullptr && "Physics::Current needs a live Runtime");
  return runtime->Get<Physics>();
}

btDiscreteDynamicsWorld& Physics::world() { return world_->world; }

glm::vec3 Physics::gravity() const { return ToGlm(world_->world.getGravity()); }

void Physics::SetGravity(glm::vec3 gravity) {
  world_->world.setGravity(ToBt(gravity));
  for (RigidBody* body : bodies_) body->ApplyFlags();
}

int Physics::solverIterations() const { return world_->world.getSolverInfo().m_numIterations; }

void Physics::SetSolverIterations(int iterations) {
  world_->world.getSolverInfo().m_numIterations = iterations < 1 ? 1 : iterations;
}

std::size_t Physics::awakeBodyCount() const {
  std::size_t count = 0;
  for (const RigidBody* body : bodies_) count += body->awake() ? 1 : 0;
  return count;
}

bool Physics::HasRoom(const std::string& object) const {
  if (bodies_.size() + statics_.size() < kCapacity) return true;
  Log::Error("physics: '{}' stays out of the world; it already holds {} bodies and colliders", object,
             kCapacity);
  return false;
}

void Physics::Add(RigidBody* body) {
  world_->ray_targets_valid = false;
  body->index_ = bodies_.size();
  bodies_.push_back(body);
}

void Physics::Remove(RigidBody* body) {
  world_->ray_targets_valid = false;
  std::size_t at = body->index_;
  if (at >= bodies_.size() || bodies_[at] != body) return;
  bodies_[at] = bodies_.back();
  bodies_[at]->index_ = at;
  bodies_.pop_back();
}

void Physics::Add(Collider* collider) {
  world_->ray_targets_valid = false;
  collider->static_index_ = statics_.size();
  statics_.push_back(collider);
}

void Physics::Remove(Collider* collider) {
  world_->ray_targets_valid = false;
  std::size_t at = collider->static_index_;
  if (at >= statics_.size() || statics_[at] != collider) return;
  statics_[at] = statics_.back();
  statics_[at]->static_index_ = at;
  statics_.pop_back();
}

void Physics::SyncTransforms() {
  // Nothing moved since the last pass: every body and collider is where its transform is.
  if (Transform::moves() == synced_moves_) return;
  world_->ray_targets_valid = false;
  TransformFrames frames;
  for (Collider* collider : statics_) collider->PullTransform(frames, false);
  for (RigidBody* body : bodies_) body->PullTransform(frames, false);
  synced_moves_ = Transform::moves();
}

void Physics::OnFixedStep(float step) {
  SyncTransforms();
  // A body that falls asleep during the step still moved in it.
  was_awake_.resize(bodies_.size());
  bool moving = false;
  for (std::size_t i = 0; i < bodies_.size(); ++i) {
    was_awake_[i] = bodies_[i]->awake();
    moving = moving || was_awake_[i] || bodies_[i]->isKinematic();
  }
  if (!moving) {
    // Everything is asleep and only a push or a move wakes it, which marks it awake: the
    // step would change nothing. Bullet drops forces at the end of a step; so do we.
    world_->world.clearForces();
    return;
  }
  world_->world.stepSimulation(step, 0, step);
  world_->ray_targets_valid = false;
  TransformFrames frames;
  bool parents_moved = false;
  for (std::size_t i = 0; i < bodies_.size(); ++i) {
    if (!was_awake_[i] && !bodies_[i]->awake()) continue;
    bodies_[i]->PushTransform(frames);
    parents_moved = parents_moved || bodies_[i]->gameObject().childCount() > 0;
  }
  // The poses just written are the bodies' own; only children of moved bodies may need a pass.
  if (!parents_moved) synced_moves_ = Transform::moves();
}

namespace {

// A ray from + fraction * along, set up for box tests.
struct RayLine {
  RayLine(const btVector3& from, const btVector3& along) : from(from) {
    for (int axis = 0; axis < 3; ++axis) {
      inverse[axis] = along[axis] == 0 ? BT_LARGE_FLOAT : 1 / along[axis];
      sign[axis] = inverse[axis] < 0;
    }
  }
  // Where the ray enters a box, as a fraction (0 when it starts inside); above 1 for a miss.
  btScalar Entry(const btVector3 box[2]) const {
    btScalar entry = 0;
    return btRayAabb2(from, inverse, sign, box, entry, 0, 1) ? btMax(entry, btScalar(0)) : BT_LARGE_FLOAT;
  }
  btVector3 from;
  btVector3 inverse;
  unsigned sign[3];
};

// Bullet's ray test counts a ray that passes within about 0.01 units of a convex shape as a
// hit; the boxes that pick what to try are wider by more than that, so those are tried too.
constexpr btScalar kNearMiss = 0.05f;

// What the nearest hit of a finished ray landed on; nothing for a miss.
std::optional<PhysicsHit> HitOf(const ClosestHit& callback, float max_distance) {
  if (!callback.hasHit()) return std::nullopt;
  PhysicsHit hit;
  const btCollisionObject* object = callback.m_collisionObject;
  if (object->getUserIndex() == kRigidBodyTag) {
    auto* body = static_cast<RigidBody*>(object->getUserPointer());
    hit.rigidbody = body;
    hit.collider = body->ColliderForChild(callback.child);
  } else {
    hit.collider = static_cast<Collider*>(object->getUserPointer());
  }
  if (hit.collider == nullptr) return std::nullopt;
  hit.object = &hit.collider->gameObject();
  hit.point = ToGlm(callback.m_hitPointWorld);
  hit.normal = ToGlm(callback.m_hitNormalWorld);
  hit.distance = callback.m_closestHitFraction * max_distance;
  return hit;
}

}  // namespace

std::optional<PhysicsHit> Physics::Raycast(const Ray& ray, float max_distance) {
  SyncTransforms();
  btVector3 from = ToBt(ray.origin);
  btVector3 to = ToBt(ray.GetPoint(max_distance));
  btVector3 along = to - from;
  if (along.length2() <= SIMD_EPSILON) return std::nullopt;
  ClosestHit callback(from, to);

  // Bullet's own search tries every collider in the world; a ray over the pile enters a few
  // dozen boxes, and only those entered before the nearest hit so far are tried.
  if (!world_->ray_targets_valid) MeasureRayTargets();
  auto& candidates = world_->ray_candidates;
  candidates.clear();
  const RayLine line(from, along);
  for (std::size_t i = 0; i < world_->ray_boxes.size(); ++i) {
    btScalar entry = line.Entry(world_->ray_boxes[i].data());
    if (entry > 1) continue;
    const World::RayTarget& target = world_->ray_targets[i];
    if (target.static_collider != nullptr && !target.static_collider->raycastTarget()) continue;
    const btMatrix3x3& basis = target.pose.getBasis();
    btScalar local = RayLine(target.pose.invXform(from), along * basis).Entry(target.local_box);
    if (local <= 1) candidates.emplace_back(btMax(entry, local), target.object);
  }
  std::sort(candidates.begin(), candidates.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  btTransform from_pose(btQuaternion::getIdentity(), from), to_pose(btQuaternion::getIdentity(), to);
  for (const auto& [entry, object] : candidates) {
    if (entry > callback.m_closestHitFraction) break;
    btCollisionWorld::rayTestSingle(from_pose, to_pose, object, object->getCollisionShape(),
                                    object->getWorldTransform(), callback);
  }
  return HitOf(callback, max_distance);
}

void Physics::MeasureRayTargets() {
  auto& targets = world_->ray_targets;
  targets.clear();
  world_->ray_boxes.clear();
  // Rays are cast with Bullet's default filter; a body that meets nothing is left out.
  btCollisionWorld::ClosestRayResultCallback filter(btVector3(0, 0, 0), btVector3(0, 0, 0));
  auto add = [&](btCollisionObject* object, const Collider* collider) {
    btBroadphaseProxy* proxy = object->getBroadphaseHandle();
    if (proxy == nullptr || !filter.needsCollision(proxy)) return;
    World::RayTarget target{{}, object->getWorldTransform(), object, collider};
    const btCollisionShape& shape = *object->getCollisionShape();
    const btVector3 near_miss(kNearMiss, kNearMiss, kNearMiss);
    shape.getAabb(btTransform::getIdentity(), target.local_box[0], target.local_box[1]);
    target.local_box[0] -= near_miss;
    target.local_box[1] += near_miss;
    std::array<btVector3, 2> box;
    shape.getAabb(target.pose, box[0], box[1]);
    box[0] -= near_miss;
    box[1] += near_miss;
    targets.push_back(target);
    world_->ray_boxes.push_back(box);
  };
  for (RigidBody* body : bodies_) add(body->body_.get(), nullptr);
  for (Collider* collider : statics_) add(collider->static_object_.get(), collider);
  world_->ray_targets_valid = true;
}

std::optional<PhysicsHit> Physics::RaycastByBullet(const Ray& ray, float max_distance) {
  SyncTransforms();
  btVector3 from = ToBt(ray.origin);
  btVector3 to = ToBt(ray.GetPoint(max_distance));
  ClosestHit callback(from, to);
  world_->world.rayTest(from, to, callback);
  return HitOf(callback, max_distance);
}

}  // namespace engine
