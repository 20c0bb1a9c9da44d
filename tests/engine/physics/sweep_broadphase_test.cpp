/*
 * Checks SweepBroadphase against a plain scan of all boxes. The test fills the broadphase with a
 * floor, two walls and 300 random boxes, moves some, removes one, then runs 400 short sweeps. Aim
 * prepares each callback, rayTest fills its set of ids, and EveryBoxScan works out the expected
 * set from the same prepared values, so Aim must come before both.
 */
#include "engine/physics/sweep_broadphase.h"

#include <LinearMath/btAabbUtil2.h>
#include <btBulletCollisionCommon.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

namespace {

using engine::SweepBroadphase;

// Every proxy a sweep reports, by id.
struct Collect : btBroadphaseRayCallback {
  // Being a set, it ignores the order of reports and hides repeats; the comparison is about which
  // boxes are found.
  std::set<int> found;
  bool process(const btBroadphaseProxy* proxy) override {
    found.insert(proxy->m_uniqueId);
    return true;
  }
};

// A sweep set up as Bullet's swept test sets it up.
void Aim(Collect& callback, const btVector3& from, const btVector3& to) {
  btVector3 direction = (to - from).normalized();
  for (int axis = 0; axis < 3; ++axis) {
    // An axis without movement gets a huge inverse instead of a division by zero. A sweep from the
    // origin to (0, 0, -2) has inverse z of -1, sign 1 on z only, and a length of 2. Equal end
    // points have no direction to normalize and must not be passed.
    callback.m_rayDirectionInverse[axis] = direction[axis] == 0 ? BT_LARGE_FLOAT : 1 / direction[axis];
  }
  callback.m_signs[0] = callback.m_rayDirectionInverse[0] < 0;
  callback.m_signs[1] = callback.m_rayDirectionInverse[1] < 0;
  callback.m_signs[2] = callback.m_rayDirectionInverse[2] < 0;
  callback.m_lambda_max = direction.dot(to - from);
}

// What a scan of every box reports for the same sweep.
std::set<int> EveryBoxScan(const std::vector<btBroadphaseProxy*>& proxies, const Collect& aimed,
                           const btVector3& from, const btVector3& to, const btVector3& shape_min,
                           const btVector3& shape_max) {
  btVector3 low = from, high = from;
  low.setMin(to);
  high.setMax(to);
  low += shape_min;
  high += shape_max;
  std::set<int> found;
  for (const btBroadphaseProxy* proxy : proxies) {
    if (proxy == nullptr || !TestAabbAgainstAabb2(low, high, proxy->m_aabbMin, proxy->m_aabbMax)) continue;
    // Growing the box by the moving shape turns the sweep into a plain ray from `from`: a box from
    // 1 to 2 and a shape of radius 0.3 give 0.7 to 2.3.
    const btVector3 bounds[2] = {proxy->m_aabbMin - shape_max, proxy->m_aabbMax - shape_min};
    btScalar entry = 0;
    if (btRayAabb2(from, aimed.m_rayDirectionInverse, aimed.m_signs, bounds, entry, 0, aimed.m_lambda_max))
      found.insert(proxy->m_uniqueId);
  }
  return found;
}

TEST(SweepBroadphase, ASweepFindsEveryBoxItPassesThroughAndNoOther) {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher(&configuration);
  SweepBroadphase broadphase(1024);
  std::mt19937 random(11);
  std::uniform_real_distribution<float> across(-3, 3), up(0, 12), size(0.1f, 1.4f);
  std::vector<btBroadphaseProxy*> proxies;
  auto add = [&](btVector3 low, btVector3 high) {
    proxies.push_back(broadphase.createProxy(low, high, BOX_SHAPE_PROXYTYPE, nullptr, 1, -1, &dispatcher));
  };
  // A floor and walls, wider than any element.
  add({-7, -2, -8}, {7, 0, 8});
  add({-3.6f, -80, -4.8f}, {-2.4f, 80, 4.8f});
  add({2.4f, -80, -4.8f}, {3.6f, 80, 4.8f});
  for (int i = 0; i < 300; ++i) {
    const btVector3 at(across(random), up(random), across(random));
    const btVector3 half(size(random) / 2, size(random) / 2, size(random) / 2);
    add(at - half, at + half);
  }
  // Boxes that move, grow wide and shrink again, as bodies do.
  for (int i = 3; i < 40; ++i) {
    const btVector3 at(across(random), up(random), across(random));
    const btVector3 half = i % 2 ? btVector3(2.5f, 0.3f, 0.3f) : btVector3(0.3f, 0.3f, 0.3f);
    broadphase.setAabb(proxies[i], at - half, at + half, &dispatcher);
  }
  broadphase.destroyProxy(proxies[5], &dispatcher);
  // Keeps the other indices valid; the scan skips null entries.
  proxies[5] = nullptr;

  int hits = 0;
  for (int sweep = 0; sweep < 400; ++sweep) {
    const btVector3 from(across(random), up(random), across(random));
    const btVector3 to = from + btVector3(across(random), across(random), across(random)) * 0.15f;
    const btScalar r = size(random) * 0.3f;
    const btVector3 shape_min(-r, -r, -r), shape_max(r, r, r);
    Collect callback;
    Aim(callback, from, to);
    broadphase.rayTest(from, to, callback, shape_min, shape_max);
    const std::set<int> expected = EveryBoxScan(proxies, callback, from, to, shape_min, shape_max);
    EXPECT_EQ(callback.found, expected)
        << fmt::format("sweep {} from ({:.2f}, {:.2f}, {:.2f})", sweep, from.x(), from.y(), from.z());
    hits += static_cast<int>(expected.size());
  }
  // Guards against two empty sets agreeing: on average a sweep must meet more than one box.
  EXPECT_GT(hits, 400) << "the sweeps pass through boxes";
}

}  // namespace
