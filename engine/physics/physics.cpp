#include "engine/physics/physics.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <LinearMath/btAabbUtil2.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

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
  int collider = -1;  // the body's collider being tried, when it has several
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normal_in_world) override {
    const int part = collider >= 0             ? collider
                     : result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex
                                               : -1;
    const Collider* hit = HitCollider(result.m_collisionObject, part);
    if (hit != nullptr && !hit->raycastTarget()) return m_closestHitFraction;
    child = part;
    return ClosestRayResultCallback::addSingleResult(result, normal_in_world);
  }
};

// Bullet's ray test of one object. Inside a compound within a compound Bullet names the inner
// part, and a body's colliders are the outer parts (one may be a collider of several hulls),
// so a body of several colliders is tried collider by collider.
void RayTestObject(const btTransform& from, const btTransform& to, btCollisionObject* object,
                   ClosestHit& callback) {
  const btCompoundShape* colliders =
      object->getUserIndex() == kRigidBodyTag
          ? static_cast<const RigidBody*>(object->getUserPointer())->colliderCompound()
          : nullptr;
  if (colliders == nullptr) {
    btCollisionWorld::rayTestSingle(from, to, object, object->getCollisionShape(),
                                    object->getWorldTransform(), callback);
    return;
  }
  for (int i = 0; i < colliders->getNumChildShapes(); ++i) {
    callback.collider = i;
    btCollisionWorld::rayTestSingle(from, to, object, colliders->getChildShape(i),
                                    object->getWorldTransform() * colliders->getChildTransform(i), callback);
  }
  callback.collider = -1;
}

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

// Bullet's ray test counts some rays that pass close by a shape as hits: within about 0.01 of
// a hull (rounded by its margin) or a sphere, and as far as about 0.1 off a box's edge. The
// bounds that rule shapes out are wider by more than that, so those rays are tried too.
constexpr btScalar kNearMiss = 0.1f;      // round every target's box
constexpr btScalar kNearReach = 0.03f;    // round hulls and spheres
constexpr btScalar kBoxNearReach = 0.1f;  // round boxes

// Where a ray p + t * u (t in 0..1) enters a sphere round the origin; BT_LARGE_FLOAT if not.
btScalar SphereEntry(const btVector3& p, const btVector3& u, btScalar radius) {
  const btScalar a = u.length2(), b = p.dot(u), c = p.length2() - radius * radius;
  if (c <= 0) return 0;
  const btScalar disc = b * b - a * c;
  if (b >= 0 || disc < 0) return BT_LARGE_FLOAT;
  const btScalar t = (-b - btSqrt(disc)) / a;
  return t <= 1 ? t : BT_LARGE_FLOAT;
}

// Thirteen directions round a hull (the axes, and the diagonals of the faces and corners of a
// cube) and how far the hull reaches along each: a tight slab test needs no faces found.
constexpr int kSlabs = 13;
struct HullSlabs {
  btScalar low[kSlabs], high[kSlabs];
};

// The thirteen projections of a point or direction (unnormalised; the slabs use the same).
inline void Project(const btVector3& v, btScalar out[kSlabs]) {
  const btScalar x = v.x(), y = v.y(), z = v.z();
  out[0] = x, out[1] = y, out[2] = z;
  out[3] = x + y, out[4] = x - y, out[5] = x + z, out[6] = x - z, out[7] = y + z, out[8] = y - z;
  out[9] = x + y + z, out[10] = x + y - z, out[11] = x - y + z, out[12] = -x + y + z;
}

// The boxes a ray from + fraction * along (`inverse` holding 1 / along per axis) enters, with
// where (a fraction in 0..1), tested four at a time. The bounds hold low x, y, z, high x, y, z
// of every box, padded to a multiple of four with boxes no ray reaches.
void BoxEntries(const std::array<std::vector<btScalar>, 6>& boxes, const btVector3& from,
                const btVector3& inverse, std::vector<std::pair<btScalar, std::uint32_t>>& entered) {
  static_assert(sizeof(btScalar) == 4, "four floats to a lane");
  using Lanes = float __attribute__((vector_size(16)));
  using Mask = std::int32_t __attribute__((vector_size(16)));
  auto select = [](Mask pick, Lanes a, Lanes b) { return (Lanes)((pick & (Mask)a) | (~pick & (Mask)b)); };
  auto min = [&](Lanes a, Lanes b) { return select(a < b, a, b); };
  auto max = [&](Lanes a, Lanes b) { return select(a > b, a, b); };
  auto load = [](const btScalar* at) {
    Lanes lanes;
    std::memcpy(&lanes, at, sizeof lanes);
    return lanes;
  };
  auto splat = [](btScalar v) { return Lanes{v, v, v, v}; };
  const std::size_t count = boxes[0].size();
  entered.clear();
  const Lanes zero = splat(0), one = splat(1);
  Lanes origin[3], scale[3];
  for (int axis = 0; axis < 3; ++axis) {
    origin[axis] = splat(from[axis]);
    scale[axis] = splat(inverse[axis]);
  }
  const btScalar* bounds[6];
  for (std::size_t k = 0; k < 6; ++k) bounds[k] = boxes[k].data();
  for (std::size_t i = 0; i + 4 <= count; i += 4) {
    Lanes enter = zero, exit = one;
    for (int axis = 0; axis < 3; ++axis) {
      const Lanes t0 = (load(bounds[axis] + i) - origin[axis]) * scale[axis];
      const Lanes t1 = (load(bounds[axis + 3] + i) - origin[axis]) * scale[axis];
      enter = max(enter, min(t0, t1));
      exit = min(exit, max(t0, t1));
    }
    const Mask in = enter <= exit;
    if ((in[0] | in[1] | in[2] | in[3]) == 0) continue;
    for (std::size_t lane = 0; lane < 4; ++lane) {
      if (in[lane] != 0) entered.emplace_back(btScalar(enter[lane]), static_cast<std::uint32_t>(i + lane));
    }
  }
}

// Bullet's test of a hull runs against its corners rounded by the margin and stops once the
// ray comes within 0.01 of that: it ends inside the slabs round the corners grown by the margin
// and a bit more.
HullSlabs SlabsOf(const btConvexHullShape& hull) {
  HullSlabs slabs;
  std::fill(std::begin(slabs.low), std::end(slabs.low), BT_LARGE_FLOAT);
  std::fill(std::begin(slabs.high), std::end(slabs.high), -BT_LARGE_FLOAT);
  btScalar along[kSlabs];
  for (int i = 0; i < hull.getNumPoints(); ++i) {
    Project(hull.getScaledPoint(i), along);
    for (int k = 0; k < kSlabs; ++k) {
      slabs.low[k] = btMin(slabs.low[k], along[k]);
      slabs.high[k] = btMax(slabs.high[k], along[k]);
    }
  }
  // The diagonals are 1.41 and 1.73 times longer than the axes.
  const btScalar grown = hull.getMargin() + kNearReach;
  for (int k = 0; k < kSlabs; ++k) {
    const btScalar length = k < 3 ? 1 : k < 9 ? btSqrt(btScalar(2)) : btSqrt(btScalar(3));
    slabs.low[k] -= grown * length;
    slabs.high[k] += grown * length;
  }
  return slabs;
}

// Where a ray p + t * u (t in 0..1) enters a hull's slabs; BT_LARGE_FLOAT if not.
btScalar SlabEntry(const HullSlabs& slabs, const btVector3& p, const btVector3& u) {
  btScalar from[kSlabs], along[kSlabs];
  Project(p, from);
  Project(u, along);
  btScalar enter = 0, exit = 1;
  for (int k = 0; k < kSlabs; ++k) {
    if (along[k] == 0) {
      if (from[k] < slabs.low[k] || from[k] > slabs.high[k]) return BT_LARGE_FLOAT;
      continue;
    }
    const btScalar inverse = 1 / along[k];
    btScalar t0 = (slabs.low[k] - from[k]) * inverse, t1 = (slabs.high[k] - from[k]) * inverse;
    if (t0 > t1) std::swap(t0, t1);
    enter = btMax(enter, t0);
    exit = btMin(exit, t1);
  }
  return enter <= exit ? enter : BT_LARGE_FLOAT;
}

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
  struct Bound {
    btScalar at;  // no hit before this fraction of the ray
    std::uint32_t target;
    bool exact;  // the shape's own bound, not its box's: next is Bullet's test
  };
  std::vector<Bound> ray_queue;
  // One convex part of a ray target, in the target's own axes.
  struct RayPiece {
    enum class Kind : std::uint8_t { kBox, kSphere, kHull, kOther };
    Kind kind = Kind::kOther;
    bool offset_set = false;
    btTransform offset;
    btVector3 size;   // a box's half extents, a sphere's radius (x)
    HullSlabs slabs;  // a hull's
  };
  std::vector<RayPiece> ray_pieces;
  // Every ray target's box in world space, side by side: taps come while the pile rests, and
  // nothing in it moves from one tap to the next.
  struct RayTarget {
    btVector3 local_box[2];  // in the shape's own axes: tighter round a turned hull
    btTransform pose;
    btCollisionObject* object;
    const Collider* static_collider;  // nullptr for a body
    std::uint32_t first_piece, piece_count;
  };
  std::vector<RayTarget> ray_targets;
  // Each target's box in world axes, one array per bound and axis: one ray tests them all in
  // a tight loop.
  std::array<std::vector<btScalar>, 6> ray_boxes;               // low x, y, z, high x, y, z
  std::vector<std::pair<btScalar, std::uint32_t>> ray_entered;  // box entry, target

  btScalar ReachOf(const RayTarget& target, const btVector3& p, const btVector3& u) const;
  void AddRayPieces(const btCollisionShape& shape, const btTransform* offset);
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

  // Bullet's own search tries every collider in the world with its ray test, which walks a
  // shape's corners over and over. Here every target's box is tried at once, then, nearest
  // first, the boxes entered are narrowed to the shapes' own bounds, and Bullet's test runs
  // only on what may be hit before the nearest hit so far.
  if (!world_->ray_targets_valid) MeasureRayTargets();
  const RayLine line(from, along);
  auto& entered = world_->ray_entered;
  BoxEntries(world_->ray_boxes, from, line.inverse, entered);

  auto& queue = world_->ray_queue;
  queue.clear();
  for (const auto& [entry, index] : entered) {
    const World::RayTarget& target = world_->ray_targets[index];
    if (target.static_collider != nullptr && !target.static_collider->raycastTarget()) continue;
    queue.push_back({entry, index, false});
  }
  auto later = [](const World::Bound& a, const World::Bound& b) { return a.at > b.at; };
  std::make_heap(queue.begin(), queue.end(), later);
  btTransform from_pose(btQuaternion::getIdentity(), from), to_pose(btQuaternion::getIdentity(), to);
  while (!queue.empty() && queue.front().at <= callback.m_closestHitFraction) {
    std::pop_heap(queue.begin(), queue.end(), later);
    const World::Bound next = queue.back();
    queue.pop_back();
    const World::RayTarget& target = world_->ray_targets[next.target];
    if (next.exact) {
      RayTestObject(from_pose, to_pose, target.object, callback);
      continue;
    }
    const btVector3 p = target.pose.invXform(from), u = along * target.pose.getBasis();
    const btScalar at = btMax(next.at, world_->ReachOf(target, p, u));
    if (at > 1) continue;
    queue.push_back({at, next.target, true});
    std::push_heap(queue.begin(), queue.end(), later);
  }
  return HitOf(callback, max_distance);
}

// The nearest point of the ray (p + t * u in the target's axes) where Bullet's test of the
// target can end; above 1 if it cannot hit.
btScalar Physics::World::ReachOf(const RayTarget& target, const btVector3& p, const btVector3& u) const {
  btScalar reach = BT_LARGE_FLOAT;
  for (std::uint32_t i = 0; i < target.piece_count; ++i) {
    const RayPiece& piece = ray_pieces[target.first_piece + i];
    btVector3 q = p, v = u;
    if (piece.offset_set) {
      q = piece.offset.invXform(p);
      v = u * piece.offset.getBasis();
    }
    btScalar part = 0;
    switch (piece.kind) {
      case RayPiece::Kind::kBox: {
        const btVector3 out = piece.size + btVector3(kBoxNearReach, kBoxNearReach, kBoxNearReach);
        const btVector3 outer[2] = {-out, out};
        part = RayLine(q, v).Entry(outer);
        break;
      }
      case RayPiece::Kind::kSphere:
        part = SphereEntry(q, v, piece.size.x() + kNearReach);
        break;
      case RayPiece::Kind::kHull:
        part = SlabEntry(piece.slabs, q, v);
        break;
      case RayPiece::Kind::kOther:  // the target's box in its own axes holds it
        part = RayLine(p, u).Entry(target.local_box);
        break;
    }
    reach = btMin(reach, part);
  }
  return reach;
}

void Physics::MeasureRayTargets() {
  auto& targets = world_->ray_targets;
  targets.clear();
  for (auto& bound : world_->ray_boxes) bound.clear();
  world_->ray_pieces.clear();
  // Rays are cast with Bullet's default filter; a body that meets nothing is left out.
  btCollisionWorld::ClosestRayResultCallback filter(btVector3(0, 0, 0), btVector3(0, 0, 0));
  auto add = [&](btCollisionObject* object, const Collider* collider) {
    btBroadphaseProxy* proxy = object->getBroadphaseHandle();
    if (proxy == nullptr || !filter.needsCollision(proxy)) return;
    World::RayTarget target{{}, object->getWorldTransform(), object, collider, 0, 0};
    const btCollisionShape& shape = *object->getCollisionShape();
    const btVector3 near_miss(kNearMiss, kNearMiss, kNearMiss);
    shape.getAabb(btTransform::getIdentity(), target.local_box[0], target.local_box[1]);
    target.local_box[0] -= near_miss;
    target.local_box[1] += near_miss;
    std::array<btVector3, 2> box;
    shape.getAabb(target.pose, box[0], box[1]);
    box[0] -= near_miss;
    box[1] += near_miss;
    target.first_piece = static_cast<std::uint32_t>(world_->ray_pieces.size());
    world_->AddRayPieces(shape, nullptr);
    target.piece_count = static_cast<std::uint32_t>(world_->ray_pieces.size()) - target.first_piece;
    targets.push_back(target);
    for (int k = 0; k < 6; ++k) world_->ray_boxes[static_cast<std::size_t>(k)].push_back(box[k / 3][k % 3]);
  };
  for (RigidBody* body : bodies_) add(body->body_.get(), nullptr);
  for (Collider* collider : statics_) add(collider->static_object_.get(), collider);
  // Far off on every axis: whichever way a ray runs it leaves such a box behind or never
  // reaches it.
  while (world_->ray_boxes[0].size() % 4 != 0) {
    for (auto& bound : world_->ray_boxes) bound.push_back(BT_LARGE_FLOAT);
  }
  world_->ray_targets_valid = true;
}

// The convex parts of a shape, each with its place in the shape (nullptr: the shape's own).
void Physics::World::AddRayPieces(const btCollisionShape& shape, const btTransform* offset) {
  RayPiece piece;
  if (offset != nullptr) {
    piece.offset_set = true;
    piece.offset = *offset;
  }
  switch (shape.getShapeType()) {
    case COMPOUND_SHAPE_PROXYTYPE: {
      const auto& compound = static_cast<const btCompoundShape&>(shape);
      for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        const btTransform& child = compound.getChildTransform(i);
        const bool moved = !child.getOrigin().isZero() || !(child.getBasis() == btMatrix3x3::getIdentity());
        if (offset != nullptr) {
          const btTransform placed = *offset * child;
          AddRayPieces(*compound.getChildShape(i), &placed);
        } else {
          AddRayPieces(*compound.getChildShape(i), moved ? &child : nullptr);
        }
      }
      return;
    }
    case BOX_SHAPE_PROXYTYPE:
      piece.kind = RayPiece::Kind::kBox;
      piece.size = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
      break;
    case SPHERE_SHAPE_PROXYTYPE:
      piece.kind = RayPiece::Kind::kSphere;
      piece.size.setValue(static_cast<const btSphereShape&>(shape).getRadius(), 0, 0);
      break;
    case CONVEX_HULL_SHAPE_PROXYTYPE:
      piece.kind = RayPiece::Kind::kHull;
      piece.slabs = SlabsOf(static_cast<const btConvexHullShape&>(shape));
      break;
    default:
      break;
  }
  ray_pieces.push_back(piece);
}

std::optional<PhysicsHit> Physics::RaycastByBullet(const Ray& ray, float max_distance) {
  SyncTransforms();
  btVector3 from = ToBt(ray.origin);
  btVector3 to = ToBt(ray.GetPoint(max_distance));
  ClosestHit callback(from, to);
  // Every collider whose broadphase box the ray passes, each with Bullet's own test.
  const btTransform from_pose(btQuaternion::getIdentity(), from), to_pose(btQuaternion::getIdentity(), to);
  btCollisionObjectArray& objects = world_->world.getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i) {
    btBroadphaseProxy* proxy = objects[i]->getBroadphaseHandle();
    if (proxy == nullptr || !callback.needsCollision(proxy)) continue;
    btScalar reach = 1;
    btVector3 normal;
    if (btRayAabb(from, to, proxy->m_aabbMin, proxy->m_aabbMax, reach, normal) ||
        TestPointAgainstAabb2(proxy->m_aabbMin, proxy->m_aabbMax, from)) {
      RayTestObject(from_pose, to_pose, objects[i], callback);
    }
  }
  return HitOf(callback, max_distance);
}

}  // namespace engine
