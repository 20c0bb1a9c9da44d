#pragma once

#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <btBulletCollisionCommon.h>

#include <optional>

class btConvexPenetrationDepthSolver;

namespace engine {

// Contacts between two convex shapes, tuned for piles of small hulls:
// - it remembers the last axis found between the pair. Most pairs whose boxes meet do not
//   touch and stay apart along much the same axis from step to step; two support points along
//   it prove that, and such pairs hold no manifold at all.
// - the search (Bullet's GJK / EPA solver, or its classic GJK when that one gives up) starts
//   from that axis.
// - a hull or capsule lying on a face of a static box (the floor, a wall) gets a contact at
//   every corner near that face at once, so it stands firm under a falling pile instead of
//   tipping into the face one contact per step.
class CachedAxisConvexAlgorithm final : public btActivatingCollisionAlgorithm {
 public:
  CachedAxisConvexAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                            const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                            btConvexPenetrationDepthSolver& depth_solver);
  ~CachedAxisConvexAlgorithm() override;

  void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                        const btDispatcherInfo& info, btManifoldResult* result) override;
  // Our bodies do not sweep: a step is short next to the elements' size.
  btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                 btManifoldResult*) override {
    return 1;
  }
  void getAllContactManifolds(btManifoldArray& manifolds) override {
    if (manifold_ != nullptr) manifolds.push_back(manifold_);
  }

  struct CreateFunc final : btCollisionAlgorithmCreateFunc {
    explicit CreateFunc(btConvexPenetrationDepthSolver& solver) : depth_solver(solver) {}
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                   const btCollisionObjectWrapper* a,
                                                   const btCollisionObjectWrapper* b) override;
    btConvexPenetrationDepthSolver& depth_solver;
  };

  // Takes over the convex pairs Bullet has no dedicated test for (hulls with anything,
  // boxes with capsules); `create` must outlive the dispatcher.
  static void Register(btCollisionDispatcher& dispatcher, CreateFunc& create);

 private:
  // The closest (or deepest) points of the pair, as Bullet reports a contact: the normal
  // points from b towards a, the point lies on b, the distance is negative when they overlap.
  struct Contact {
    btVector3 normal;
    btVector3 point_on_b;
    btScalar distance;
  };

  std::optional<Contact> Search(const btCollisionObjectWrapper& a, const btCollisionObjectWrapper& b,
                                btScalar reach, const btDispatcherInfo& info);
  // Contacts at the corners of `shape` near the face of `box` that `outward` points out of;
  // false when the pair does not meet that way.
  bool AddFaceContacts(const btCollisionObjectWrapper& shape, const btCollisionObjectWrapper& box,
                       const btVector3& outward, bool shape_is_a, btManifoldResult& result) const;

  // A hull or capsule wholly over one face of a static box, outside it, meets the box as it
  // meets that face's plane: contacts come from its corners, with no search. False when the
  // pair is not placed that way.
  bool OverFace(const btCollisionObjectWrapper& shape, const btCollisionObjectWrapper& box, bool shape_is_a,
                btScalar reach, btManifoldResult& result);

  btConvexPenetrationDepthSolver& depth_solver_;
  btScalar breaking_threshold_;
  btPersistentManifold* manifold_ = nullptr;
  btVector3 axis_{0, 0, 0};  // from b towards a, unit; zero until a search has found one
  btTransform searched_at_;  // b in a's frame when the pair was last searched
  bool searched_ = false;
};

}  // namespace engine
