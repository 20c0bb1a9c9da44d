#pragma once

#include <btBulletDynamicsCommon.h>

#include <vector>

namespace engine {

// Bullet's world, tuned for a level's drop: hundreds of light elements falling at once into a
// walled tray and settling into a pile.
// - Sleeping bodies are not predicted: they stay where they are.
// - No body moves faster than kTopSpeed.
// - Two moving bodies are pushed apart from at most kMaxPartingDepth of overlap per step.
// - A body's box for the broadphase is the tight box of its hull where it is now; only thin
//   bodies, whose steps are swept, are boxed over where they will be too.
// - No step ends with a body more than kHardDepth inside a wall or the floor.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  // A level is dropped at once and its elements start out deep in one another; pushed apart
  // from their whole depth they fly into the walls, so they part over a few steps instead.
  // Contacts with walls and floor keep their full depth: those must hold.
  static constexpr btScalar kMaxPartingDepth = 0.1f;
  // Elements are light toys: air holds them back past this speed, and a step moves none by
  // more than a quarter of its size into whatever it lands on.
  static constexpr btScalar kTopSpeed = 12;
  // The solver's few passes do not always hold a thin element pressed into the floor by a
  // heavy pile; this is as deep as a step leaves it.
  static constexpr btScalar kHardDepth = 0.05f;

  // The box of a shape at a pose, as tight as its hull's corners allow.
  static void TightBox(const btCollisionShape& shape, const btTransform& pose, btVector3& low,
                       btVector3& high);

 protected:
  void predictUnconstraintMotion(btScalar step) override;
  void updateAabbs() override;
  // Runs between finding the contacts and solving them.
  void calculateSimulationIslands() override;
  void integrateTransforms(btScalar step) override;

 private:
  void KeepOutOfStaticBoxes();

  btAlignedObjectArray<btVector3> before_;  // each moving body's centre before the step
  std::vector<const btCollisionObject*> static_boxes_;
  btScalar step_ = 0;
};

}  // namespace engine
