/*
 * Extends Bullet's sweep and prune with a ray query that needs no tree. Creating or moving a proxy
 * goes through NoteWidth, which marks its handle as wide or narrow, and destroying one clears the
 * mark. rayTest then tries the wide boxes one by one and reads just a stretch of Bullet's sorted
 * edges for the narrow ones, so its answers hold only while the marks follow the stored boxes.
 */
#include "engine/physics/sweep_broadphase.h"

#include <LinearMath/btAabbUtil2.h>

#include <algorithm>

namespace engine {

// Bullet keeps handle 0 as a sentinel and numbers proxies from 1 up to the capacity, so capacity +
// 2 flags cover each index rayTest looks up.
SweepBroadphase::SweepBroadphase(unsigned capacity)
    : bt32BitAxisSweep3(btVector3(-1000, -1000, -1000), btVector3(1000, 1000, 1000), capacity, nullptr, true),
      wide_(capacity + 2, 0) {}

btBroadphaseProxy* SweepBroadphase::createProxy(const btVector3& low, const btVector3& high, int type,
                                                void* owner, int group, int mask, btDispatcher* dispatcher) {
  btBroadphaseProxy* proxy = bt32BitAxisSweep3::createProxy(low, high, type, owner, group, mask, dispatcher);
  if (proxy != nullptr) {
    // Bullet stores a proxy's box only once it moves, and static colliders rarely move.
    proxy->m_aabbMin = low;
    proxy->m_aabbMax = high;
    NoteWidth(*proxy);
  }
  return proxy;
}

void SweepBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
  // Cleared before Bullet takes the handle back: a later proxy can get the same number, and
  // rayTest would go on trying a freed handle.
  SetWide(static_cast<unsigned>(proxy->m_uniqueId), false);
  bt32BitAxisSweep3::destroyProxy(proxy, dispatcher);
}

void SweepBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& low, const btVector3& high,
                              btDispatcher* dispatcher) {
  bt32BitAxisSweep3::setAabb(proxy, low, high, dispatcher);
  NoteWidth(*proxy);
}

// A box no wider than kWide that meets the sweep starts at most kWide before it along every
// axis, so only that stretch of one axis's sorted edges is read: the axis with fewest there.
void SweepBroadphase::rayTest(const btVector3& from, const btVector3& to, btBroadphaseRayCallback& callback,
                              const btVector3& shape_min, const btVector3& shape_max) {
  btVector3 low = from, high = from;
  low.setMin(to);
  high.setMax(to);
  low += shape_min;
  high += shape_max;
  auto consider = [&](unsigned index) {
    Handle* handle = getHandle(index);
    if (!TestAabbAgainstAabb2(low, high, handle->m_aabbMin, handle->m_aabbMax)) return;
    // The box grown by the swept shape's, as Bullet's tree tests it.
    const btVector3 bounds[2] = {handle->m_aabbMin - shape_max, handle->m_aabbMax - shape_min};
    btScalar entry = 0;
    if (btRayAabb2(from, callback.m_rayDirectionInverse, callback.m_signs, bounds, entry, 0,
                   callback.m_lambda_max)) {
      callback.process(handle);
    }
  };
  for (unsigned index : wide_handles_) consider(index);

  unsigned first[3], last[3];
  // Sweeping x from 0 to 1 with a shape reaching 0.5 each way gives low -0.5 and high 1.5, so
  // edges from -2.5 to 1.5 are read. A box 2 wide that starts at -2.5 just touches the sweep.
  quantize(first, low - btVector3(kWide, kWide, kWide), 0);
  quantize(last, high, 1);
  const Edge* begin[3];
  const Edge* end[3];
  int best = 0;
  auto below = [](const Edge& edge, unsigned pos) { return edge.m_pos < pos; };
  for (int axis = 0; axis < 3; ++axis) {
    const Edge* edges = m_pEdges[axis];
    const Edge* edges_end = edges + m_numHandles * 2 + 1;
    begin[axis] = std::lower_bound(edges + 1, edges_end, first[axis], below);
    end[axis] = std::lower_bound(begin[axis], edges_end, last[axis] + 1, below);
    if (end[axis] - begin[axis] < end[best] - begin[best]) best = axis;
  }
  for (const Edge* edge = begin[best]; edge != end[best]; ++edge) {
    // Taking only lower edges meets each narrow box once; wide ones were tried above and would be
    // reported twice.
    if (!edge->IsMax() && !wide_[edge->m_handle]) consider(edge->m_handle);
  }
}

void SweepBroadphase::NoteWidth(const btBroadphaseProxy& proxy) {
  const btVector3 size = proxy.m_aabbMax - proxy.m_aabbMin;
  SetWide(static_cast<unsigned>(proxy.m_uniqueId), size[size.maxAxis()] > kWide);
}

void SweepBroadphase::SetWide(unsigned handle, bool wide) {
  // An unchanged mark returns early, so a handle is listed once exactly while its flag is set, and
  // the find below succeeds.
  if (handle >= wide_.size() || static_cast<bool>(wide_[handle]) == wide) return;
  wide_[handle] = wide ? 1 : 0;
  if (wide) {
    wide_handles_.push_back(handle);
  } else {
    wide_handles_.erase(std::find(wide_handles_.begin(), wide_handles_.end(), handle));
  }
}

}  // namespace engine
