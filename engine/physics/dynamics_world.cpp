#include "engine/physics/dynamics_world.h"

#include <LinearMath/btAabbUtil2.h>

namespace engine {

namespace {

// The point of a shape, margin included, furthest along a world direction.
btVector3 Furthest(const btCollisionShape& shape, const btTransform& pose, const btVector3& direction) {
  if (shape.isCompound()) {
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    btVector3 best = pose.getOrigin();
    btScalar reach = -BT_LARGE_FLOAT;
    for (int c = 0; c < compound.getNumChildShapes(); ++c) {
      const btVector3 p =
          Furthest(*compound.getChildShape(c), pose * compound.getChildTransform(c), direction);
      if (p.dot(direction) > reach) {
        reach = p.dot(direction);
        best = p;
      }
    }
    return best;
  }
  if (!shape.isConvex()) return pose.getOrigin();
  const auto& convex = static_cast<const btConvexShape&>(shape);
  return pose(convex.localGetSupportingVertex(direction * pose.getBasis()));
}

// Moves a body that ended its step too deep in a static box back out of the face its centre
// was beyond before the step, and takes away its speed into that face.
void HoldOut(btRigidBody& body, const btCollisionObject& box, const btVector3& before) {
  const btTransform& box_pose = box.getWorldTransform();
  const btVector3 half = static_cast<const btBoxShape*>(box.getCollisionShape())->getHalfExtentsWithMargin();
  const btVector3 local = box_pose.invXform(before);
  int axis = 0;
  for (int k = 1; k < 3; ++k)
    if (btFabs(local[k]) / half[k] > btFabs(local[axis]) / half[axis]) axis = k;
  const btScalar side = local[axis] < 0 ? -1 : 1;
  const btVector3 normal = box_pose.getBasis().getColumn(axis) * side;
  const btScalar plane = normal.dot(box_pose.getOrigin()) + half[axis];
  btTransform pose = body.getWorldTransform();
  const btVector3 deepest = Furthest(*body.getCollisionShape(), pose, -normal);
  const btScalar depth = plane - normal.dot(deepest);
  if (depth <= DynamicsWorld::kHardDepth) return;
  // Past the face's edge the box is not in the way.
  const btVector3 on_box = box_pose.invXform(deepest);
  const int u = (axis + 1) % 3, v = (axis + 2) % 3;
  if (btFabs(on_box[u]) > half[u] || btFabs(on_box[v]) > half[v]) return;
  pose.getOrigin() += normal * (depth - DynamicsWorld::kHardDepth);
  body.setWorldTransform(pose);
  body.setInterpolationWorldTransform(pose);
  const btScalar into = body.getLinearVelocity().dot(normal);
  if (into < 0) body.setLinearVelocity(body.getLinearVelocity() - normal * into);
}

}  // namespace

void DynamicsWorld::TightBox(const btCollisionShape& shape, const btTransform& pose, btVector3& low,
                             btVector3& high) {
  if (shape.getShapeType() == CONVEX_HULL_SHAPE_PROXYTYPE) {
    // Bullet turns the hull's own box, up to 1.7 times too wide along an axis; in a pile each
    // extra width is a pair of neighbours tested for contact every step.
    const auto& hull = static_cast<const btConvexHullShape&>(shape);
    const btMatrix3x3& basis = pose.getBasis();
    const btVector3* points = hull.getUnscaledPoints();
    const btVector3& scale = hull.getLocalScaling();
    btVector3 min(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), max = -min;
    for (int i = 0; i < hull.getNumPoints(); ++i) {
      const btVector3 p = basis * (points[i] * scale);
      min.setMin(p);
      max.setMax(p);
    }
    const btScalar margin = hull.getMargin();
    const btVector3 grow(margin, margin, margin);
    low = pose.getOrigin() + min - grow;
    high = pose.getOrigin() + max + grow;
    return;
  }
  if (shape.isCompound() && static_cast<const btCompoundShape&>(shape).getNumChildShapes() > 0) {
    const auto& compound = static_cast<const btCompoundShape&>(shape);
    low.setValue(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT);
    high = -low;
    for (int c = 0; c < compound.getNumChildShapes(); ++c) {
      btVector3 child_low, child_high;
      TightBox(*compound.getChildShape(c), pose * compound.getChildTransform(c), child_low, child_high);
      low.setMin(child_low);
      high.setMax(child_high);
    }
    return;
  }
  shape.getAabb(pose, low, high);
}

void DynamicsWorld::predictUnconstraintMotion(btScalar step) {
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* body = m_nonStaticRigidBodies[i];
    if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
    body->applyDamping(step);
    const btVector3& velocity = body->getLinearVelocity();
    if (velocity.length2() > kTopSpeed * kTopSpeed)
      body->setLinearVelocity(velocity * (kTopSpeed / velocity.length()));
    body->predictIntegratedTransform(step, body->getInterpolationWorldTransform());
  }
}

void DynamicsWorld::updateAabbs() {
  // Bullet widens every moving body's box to take in where it will be after the step, for its
  // swept test; the contacts of a body that is not swept are found where it is now.
  const btVector3 reach(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
  for (int i = 0; i < m_collisionObjects.size(); ++i) {
    btCollisionObject* object = m_collisionObjects[i];
    if (!m_forceUpdateAllAabbs && !object->isActive()) continue;
    const btRigidBody* body = btRigidBody::upcast(object);
    if (body == nullptr || body->isStaticOrKinematicObject()) {
      updateSingleAabb(object);
      continue;
    }
    btVector3 low, high;
    TightBox(*object->getCollisionShape(), object->getWorldTransform(), low, high);
    if (body->getCcdSquareMotionThreshold() > 0) {
      btVector3 next_low, next_high;
      TightBox(*object->getCollisionShape(), object->getInterpolationWorldTransform(), next_low, next_high);
      low.setMin(next_low);
      high.setMax(next_high);
    }
    low -= reach;
    high += reach;
    if ((high - low).length2() < btScalar(1e12)) {
      m_broadphasePairCache->setAabb(object->getBroadphaseHandle(), low, high, m_dispatcher1);
    } else {
      updateSingleAabb(object);  // Bullet reports a body that has flown off and parks it
    }
  }
}

void DynamicsWorld::calculateSimulationIslands() {
  btDispatcher* dispatcher = getDispatcher();
  for (int i = 0; i < dispatcher->getNumManifolds(); ++i) {
    btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(i);
    if (manifold->getBody0()->isStaticOrKinematicObject() ||
        manifold->getBody1()->isStaticOrKinematicObject()) {
      continue;
    }
    for (int p = 0; p < manifold->getNumContacts(); ++p) {
      btManifoldPoint& point = manifold->getContactPoint(p);
      point.m_distance1 = btMax(point.m_distance1, -kMaxPartingDepth);
    }
  }
  btDiscreteDynamicsWorld::calculateSimulationIslands();
}

void DynamicsWorld::integrateTransforms(btScalar step) {
  before_.resize(m_nonStaticRigidBodies.size());
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
    before_[i] = m_nonStaticRigidBodies[i]->getWorldTransform().getOrigin();
  step_ = step;
  btDiscreteDynamicsWorld::integrateTransforms(step);
  KeepOutOfStaticBoxes();
}

void DynamicsWorld::KeepOutOfStaticBoxes() {
  static_boxes_.clear();
  for (int i = 0; i < m_collisionObjects.size(); ++i) {
    const btCollisionObject* object = m_collisionObjects[i];
    if (object->isStaticObject() && object->getCollisionShape()->getShapeType() == BOX_SHAPE_PROXYTYPE &&
        object->getBroadphaseHandle() != nullptr) {
      static_boxes_.push_back(object);
    }
  }
  if (static_boxes_.empty()) return;
  for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
    btRigidBody* body = m_nonStaticRigidBodies[i];
    if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
    const btBroadphaseProxy* own = body->getBroadphaseHandle();
    if (own == nullptr || !(own->m_collisionFilterMask & btBroadphaseProxy::StaticFilter)) continue;
    // The box the step began with, grown by as far as the step can have carried any point.
    btVector3 low = own->m_aabbMin, high = own->m_aabbMax;
    const btScalar reach = (body->getLinearVelocity().length() +
                            body->getAngularVelocity().length() * (high - low).length() * btScalar(0.5)) *
                           step_;
    low -= btVector3(reach, reach, reach);
    high += btVector3(reach, reach, reach);
    for (const btCollisionObject* box : static_boxes_) {
      const btBroadphaseProxy* proxy = box->getBroadphaseHandle();
      if (TestAabbAgainstAabb2(low, high, proxy->m_aabbMin, proxy->m_aabbMax))
        HoldOut(*body, *box, before_[i]);
    }
  }
}

}  // namespace engine
