#pragma once

#include <btBulletCollisionCommon.h>

#include <vector>

namespace engine {

// Sweep and prune over ±1000 units with no tree for rays: Raycast finds its own candidates, and
// the swept steps of thin bodies ask only for the objects whose boxes their sweep passes
// through. Bullet without a tree answers that with every object, each swept against in full.
class SweepBroadphase final : public bt32BitAxisSweep3 {
 public:
  explicit SweepBroadphase(unsigned capacity);

  btBroadphaseProxy* createProxy(const btVector3& low, const btVector3& high, int type, void* owner,
                                 int group, int mask, btDispatcher* dispatcher) override;
  void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
  void setAabb(btBroadphaseProxy* proxy, const btVector3& low, const btVector3& high,
               btDispatcher* dispatcher) override;
  // Every box the swept shape's box passes through, as Bullet's tree would report them.
  void rayTest(const btVector3& from, const btVector3& to, btBroadphaseRayCallback& callback,
               const btVector3& shape_min, const btVector3& shape_max) override;

  // Boxes wider than this along some axis are few (the floor, the walls) and tried on every
  // sweep; an element with its step's sweep is narrower.
  static constexpr btScalar kWide = 2;

 private:
  void NoteWidth(const btBroadphaseProxy& proxy);
  void SetWide(unsigned handle, bool wide);

  std::vector<char> wide_;  // by handle
  std::vector<unsigned> wide_handles_;
};

}  // namespace engine
