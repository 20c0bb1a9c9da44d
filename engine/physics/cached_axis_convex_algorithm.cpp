#include "engine/physics/cached_axis_convex_algorithm.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#include <LinearMath/btPoolAllocator.h>

#include <new>

namespace engine {

namespace {

// A contact normal this close to a box face's normal (about 25 degrees) means a face contact.
constexpr btScalar kFaceAlignment = 0.9f;

// A touching pair that has moved less than this against each other since its last search
// keeps the contacts it has.
constexpr btScalar kStill = 0.004f;
constexpr btScalar kStillTurn = 0.008f;

// How deep a shape may be in a static box for the pair to count as over its face: a step
// leaves no body deeper than 0.05 in a wall or the floor.
constexpr btScalar kFaceOverlap = 0.1f;

// The cast is unchecked; it holds because Register enters this algorithm for hulls, boxes, spheres
// and capsules, which are all convex.
const btConvexShape& ConvexOf(const btCollisionObjectWrapper& wrapper) {
  return *static_cast<const btConvexShape*>(wrapper.getCollisionShape());
}

// The point of a shape furthest along a world direction, without its margin.
btVector3 Support(const btConvexShape& shape, const btTransform& pose, const btVector3& direction) {
  // A vector times the basis is multiplied by its transpose, the inverse of a rotation, so the
  // direction enters the shape's frame; pose() takes the point back to world space.
  return pose(shape.localGetSupportVertexWithoutMarginNonVirtual(direction * pose.getBasis()));
}

bool IsStaticBox(const btCollisionObjectWrapper& wrapper) {
  return wrapper.getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE &&
         wrapper.getCollisionObject()->isStaticObject();
}

// The corners of a hull, or the ends of a capsule's core segment, in the shape's frame.
int CoreCorners(const btConvexShape& shape, btVector3* corners, int capacity) {
  if (shape.getShapeType() == CONVEX_HULL_SHAPE_PROXYTYPE) {
    // A hull with more corners than that is left to the single deepest point.
    const auto& hull = static_cast<const btConvexHullShape&>(shape);
    int count = hull.getNumPoints();
    if (count > capacity) return 0;
    for (int i = 0; i < count; ++i) corners[i] = hull.getScaledPoint(i);
    return count;
  }
  if (shape.getShapeType() == CAPSULE_SHAPE_PROXYTYPE && capacity >= 2) {
    const auto& capsule = static_cast<const btCapsuleShape&>(shape);
    btVector3 end(0, 0, 0);
    // The half height leaves out the round caps, so the corners are the cap centres and the radius
    // counts as the margin.
    end[capsule.getUpAxis()] = capsule.getHalfHeight();
    corners[0] = end;
    corners[1] = -end;
    return 2;
  }
  // Zero corners make AddFaceContacts return false, which leaves the pair its single contact.
  return 0;
}

}  // namespace

CachedAxisConvexAlgorithm::CachedAxisConvexAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                                                     const btCollisionObjectWrapper* a,
                                                     const btCollisionObjectWrapper* b,
                                                     btConvexPenetrationDepthSolver& depth_solver)
    : btActivatingCollisionAlgorithm(info, a, b),
      depth_solver_(depth_solver),
      // What the dispatcher gives the pair's manifold, known before there is one.
      breaking_threshold_(
          btMin(a->getCollisionShape()->getContactBreakingThreshold(gContactBreakingThreshold),
                b->getCollisionShape()->getContactBreakingThreshold(gContactBreakingThreshold))) {}

// The manifold belongs to the dispatcher, so it is handed back rather than deleted.
CachedAxisConvexAlgorithm::~CachedAxisConvexAlgorithm() {
  if (manifold_ != nullptr) m_dispatcher->releaseManifold(manifold_);
}

void CachedAxisConvexAlgorithm::processCollision(const btCollisionObjectWrapper* a,
                                                 const btCollisionObjectWrapper* b,
                                                 const btDispatcherInfo& info, btManifoldResult* result) {
  const btConvexShape& shape_a = ConvexOf(*a);
  const btConvexShape& shape_b = ConvexOf(*b);
  const btTransform& pose_a = a->getWorldTransform();
  const btTransform& pose_b = b->getWorldTransform();
  // Contacts are kept while the shapes, margins included, are closer than the threshold.
  const btScalar reach = shape_a.getMarginNonVirtual() + shape_b.getMarginNonVirtual() + breaking_threshold_ +
                         result->m_closestPointDistanceThreshold;

  // Elements lying on the floor or against a wall: no search at all.
  if ((IsStaticBox(*b) && OverFace(*a, *b, true, reach, *result)) ||
      (IsStaticBox(*a) && OverFace(*b, *a, false, reach, *result))) {
    return;
  }

  if (axis_.isZero()) {
    // A pair just met: the line between the centres is a fair first guess.
    btVector3 between = pose_a.getOrigin() - pose_b.getOrigin();
    if (!between.fuzzyZero()) axis_ = between.normalized();
  }
  if (!axis_.isZero() &&
      axis_.dot(Support(shape_a, pose_a, -axis_) - Support(shape_b, pose_b, axis_)) > reach) {
    // Apart along the axis by more than contacts are kept: the refresh would drop them all.
    if (manifold_ != nullptr) {
      m_dispatcher->releaseManifold(manifold_);
      manifold_ = nullptr;
    }
    return;
  }

  // A settling pile's touching pairs mostly hold still against each other: their contacts
  // are refreshed where they are, and searched again once the pair has shifted.
  const btTransform relative = pose_a.inverseTimes(pose_b);
  if (searched_ && manifold_ != nullptr && manifold_->getNumContacts() > 0) {
    const btVector3 moved = relative.getOrigin() - searched_at_.getOrigin();
    const btMatrix3x3 turn = relative.getBasis() - searched_at_.getBasis();
    btScalar turned = 0;
    for (int r = 0; r < 3; ++r) turned = btMax(turned, turn[r].length2());
    if (moved.length2() < kStill * kStill && turned < kStillTurn * kStillTurn) {
      result->setPersistentManifold(manifold_);
      result->refreshContactPoints();
      return;
    }
  }
  searched_at_ = relative;
  searched_ = true;
  if (manifold_ == nullptr)
    manifold_ = m_dispatcher->getNewManifold(a->getCollisionObject(), b->getCollisionObject());
  result->setPersistentManifold(manifold_);
  std::optional<Contact> contact = Search(*a, *b, reach, info);
  if (contact && contact->distance < breaking_threshold_) {
    bool faces = (IsStaticBox(*b) && AddFaceContacts(*a, *b, contact->normal, true, *result)) ||
                 (IsStaticBox(*a) && AddFaceContacts(*b, *a, -contact->normal, false, *result));
    if (!faces) result->addContactPoint(contact->normal, contact->point_on_b, contact->distance);
  }
  result->refreshContactPoints();
}

// Tries the distance between the cores, then the depth of their overlap, then the classic
// detector. Each updates axis_ as it answers, and only the last can end without a contact.
std::optional<CachedAxisConvexAlgorithm::Contact> CachedAxisConvexAlgorithm::Search(
    const btCollisionObjectWrapper& a, const btCollisionObjectWrapper& b, btScalar reach,
    const btDispatcherInfo& info) {
  const btConvexShape& shape_a = ConvexOf(a);
  const btConvexShape& shape_b = ConvexOf(b);
  const btTransform& pose_a = a.getWorldTransform();
  const btTransform& pose_b = b.getWorldTransform();
  // The solver works in a's frame.
  btVector3 guess = (axis_.isZero() ? pose_a.getOrigin() - pose_b.getOrigin() : axis_) * pose_a.getBasis();
  btGjkEpaSolver2::sResults found;
  if (btGjkEpaSolver2::Distance(&shape_a, pose_a, &shape_b, pose_b, guess, found)) {
    // The cores are apart; the witnesses are their closest points.
    btVector3 between = found.witnesses[0] - found.witnesses[1];
    btScalar length = between.length();
    // Cores that barely touch give no direction to normalize, so they fall through to the classic
    // search.
    if (length > SIMD_EPSILON) {
      axis_ = between / length;
      // The solver measured cores, so the margins are taken off here: cores 0.1 apart with margins
      // of 0.04 each give a distance of 0.02, and the point moves 0.04 from b's core towards a.
      btScalar margin_b = shape_b.getMarginNonVirtual();
      return Contact{axis_, found.witnesses[1] + axis_ * margin_b,
                     length - shape_a.getMarginNonVirtual() - margin_b};
    }
  } else if (found.status == btGjkEpaSolver2::sResults::Penetrating &&
             btGjkEpaSolver2::Penetration(&shape_a, pose_a, &shape_b, pose_b, guess, found)) {
    // The cores overlap: the depth of the whole shapes, margins included.
    axis_ = pose_a.getBasis() * found.normal;
    return Contact{axis_, found.witnesses[1], found.distance};
  }

  // Touching cores or a degenerate case: Bullet's classic search copes with those.
  btVoronoiSimplexSolver simplex;
  btGjkPairDetector detector(&shape_a, &shape_b, &simplex, &depth_solver_);
  btGjkPairDetector::ClosestPointInput input;
  // The detector compares squared distances and reports no result for pairs further apart than
  // reach.
  input.m_maximumDistanceSquared = reach * reach;
  input.m_transformA = pose_a;
  input.m_transformB = pose_b;
  btPointCollector closest;
  detector.getClosestPoints(input, closest, info.m_debugDraw);
  const btVector3& axis = detector.getCachedSeparatingAxis();
  btScalar length = axis.length();
  // Stored even when there is no contact, since an axis that separates the pair is what the early
  // test needs next time. Zero makes the next call start from the centres again.
  axis_ = length > SIMD_EPSILON ? axis / length : btVector3(0, 0, 0);
  if (!closest.m_hasResult) return std::nullopt;
  return Contact{closest.m_normalOnBInWorld, closest.m_pointInWorld, closest.m_distance};
}

bool CachedAxisConvexAlgorithm::OverFace(const btCollisionObjectWrapper& shape,
                                         const btCollisionObjectWrapper& box, bool shape_is_a, btScalar reach,
                                         btManifoldResult& result) {
  const btConvexShape& convex = ConvexOf(shape);
  const int type = convex.getShapeType();
  if (type != CONVEX_HULL_SHAPE_PROXYTYPE && type != CAPSULE_SHAPE_PROXYTYPE) return false;
  const btTransform& box_pose = box.getWorldTransform();
  // The floor and the walls stand square to the world; a turned box takes the search.
  const btMatrix3x3& turn = box_pose.getBasis();
  if (btFabs(turn[0][0] - 1) > SIMD_EPSILON || btFabs(turn[1][1] - 1) > SIMD_EPSILON ||
      btFabs(turn[2][2] - 1) > SIMD_EPSILON) {
    return false;
  }
  const btVector3 half = static_cast<const btBoxShape*>(box.getCollisionShape())->getHalfExtentsWithMargin();
  const btTransform& pose = shape.getWorldTransform();
  btVector3 low, high;
  convex.getAabb(pose, low, high);
  const btVector3 box_low = box_pose.getOrigin() - half, box_high = box_pose.getOrigin() + half;
  // The face whose outside holds the shape's centre; the shape must lie within its edges.
  const btVector3& centre = pose.getOrigin();
  int axis = -1;
  btScalar side = 0;
  for (int k = 0; k < 3 && axis < 0; ++k) {
    if (centre[k] > box_high[k]) {
      axis = k, side = 1;
    } else if (centre[k] < box_low[k]) {
      axis = k, side = -1;
    }
  }
  if (axis < 0) return false;
  const int u = (axis + 1) % 3, v = (axis + 2) % 3;
  if (low[u] < box_low[u] || high[u] > box_high[u] || low[v] < box_low[v] || high[v] > box_high[v])
    return false;
  btVector3 normal(0, 0, 0);
  normal[axis] = side;
  const btScalar plane = side > 0 ? box_high[axis] : -box_low[axis];
  const btScalar gap = normal.dot(Support(convex, pose, -normal)) - plane - convex.getMarginNonVirtual();
  // Deeper than a step leaves anything: the search finds the way out.
  if (gap < -kFaceOverlap) return false;
  if (gap > reach) {
    if (manifold_ != nullptr) {
      m_dispatcher->releaseManifold(manifold_);
      manifold_ = nullptr;
    }
    return true;
  }
  if (manifold_ == nullptr)
    manifold_ = shape_is_a
                    ? m_dispatcher->getNewManifold(shape.getCollisionObject(), box.getCollisionObject())
                    : m_dispatcher->getNewManifold(box.getCollisionObject(), shape.getCollisionObject());
  result.setPersistentManifold(manifold_);
  AddFaceContacts(shape, box, normal, shape_is_a, result);
  result.refreshContactPoints();
  return true;
}

// Picks the box face that best matches `outward` and measures each corner against its plane. False
// means that nothing was added, so the caller can still add its single contact.
bool CachedAxisConvexAlgorithm::AddFaceContacts(const btCollisionObjectWrapper& shape,
                                                const btCollisionObjectWrapper& box, const btVector3& outward,
                                                bool shape_is_a, btManifoldResult& result) const {
  constexpr int kCapacity = 64;
  btVector3 corners[kCapacity];
  const btConvexShape& convex = ConvexOf(shape);
  int count = CoreCorners(convex, corners, kCapacity);
  if (count == 0) return false;

  const btTransform& box_pose = box.getWorldTransform();
  btVector3 local = outward * box_pose.getBasis();
  // closestAxis gives the component of largest size: (0.1, 0.98, 0.17) picks axis 1 and passes the
  // test below, while (0.6, 0.8, 0) reaches only 0.8 and is no face contact.
  int axis = local.closestAxis();
  if (btFabs(local[axis]) < kFaceAlignment) return false;
  btScalar side = local[axis] > 0 ? 1 : -1;
  const auto& box_shape = static_cast<const btBoxShape&>(*box.getCollisionShape());
  btVector3 half = box_shape.getHalfExtentsWithMargin();
  btVector3 normal = box_pose.getBasis().getColumn(axis) * side;
  // The face's offset along its normal: a box centred at height 2 with a half height of 0.5 has
  // its top at 2.5. A corner at 2.56 then has height 0.06 and, with a margin of 0.04, distance
  // 0.02.
  btScalar plane = normal.dot(box_pose.getOrigin()) + half[axis];
  btScalar margin = convex.getMarginNonVirtual();

  const btTransform& pose = shape.getWorldTransform();
  bool added = false;
  for (int i = 0; i < count; ++i) {
    btVector3 corner = pose(corners[i]);
    btScalar height = normal.dot(corner) - plane;
    btScalar distance = height - margin;
    // Corners on the far side of the shape stop here; sunken ones have a negative distance and
    // stay.
    if (distance >= breaking_threshold_) continue;
    btVector3 on_box = box_pose.invXform(corner);
    int u = (axis + 1) % 3, v = (axis + 2) % 3;
    // A corner past the face's edge has no box beneath it. For axis 1 the face spans axes 2 and 0.
    if (btFabs(on_box[u]) > half[u] || btFabs(on_box[v]) > half[v]) continue;
    if (shape_is_a) {
      // The box is b, so the contact point is the corner dropped onto the face.
      result.addContactPoint(normal, corner - normal * height, distance);
    } else {
      // The shape is b, so the point lies on its own surface, one margin below the corner, and the
      // normal flips to point towards the box.
      result.addContactPoint(-normal, corner - normal * margin, distance);
    }
    added = true;
  }
  return added;
}

btCollisionAlgorithm* CachedAxisConvexAlgorithm::CreateFunc::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* a,
    const btCollisionObjectWrapper* b) {
  // The dispatcher's pool hands out blocks sized for Bullet's own algorithms; it frees
  // either kind of block.
  auto* dispatcher = static_cast<btCollisionDispatcher*>(info.m_dispatcher1);
  // An object larger than a pool element would overrun its block, so it gets an aligned allocation
  // of its own.
  bool fits = static_cast<int>(sizeof(CachedAxisConvexAlgorithm)) <=
              dispatcher->getCollisionConfiguration()->getCollisionAlgorithmPool()->getElementSize();
  void* memory = fits ? dispatcher->allocateCollisionAlgorithm(sizeof(CachedAxisConvexAlgorithm))
                      : btAlignedAlloc(sizeof(CachedAxisConvexAlgorithm), 16);
  return new (memory) CachedAxisConvexAlgorithm(info, a, b, depth_solver);
}

void CachedAxisConvexAlgorithm::Register(btCollisionDispatcher& dispatcher, CreateFunc& create) {
  constexpr int kHull = CONVEX_HULL_SHAPE_PROXYTYPE, kBox = BOX_SHAPE_PROXYTYPE,
                kSphere = SPHERE_SHAPE_PROXYTYPE, kCapsule = CAPSULE_SHAPE_PROXYTYPE;
  const int pairs[][2] = {
      {kHull, kHull}, {kHull, kBox}, {kHull, kSphere}, {kHull, kCapsule}, {kBox, kCapsule}};
  for (const auto& pair : pairs) {
    // The dispatcher looks pairs up by first and second shape type, so both orders are entered;
    // for two hulls the second entry repeats the first.
    dispatcher.registerCollisionCreateFunc(pair[0], pair[1], &create);
    dispatcher.registerCollisionCreateFunc(pair[1], pair[0], &create);
  }
}

}  // namespace engine
