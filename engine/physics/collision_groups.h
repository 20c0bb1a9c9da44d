#pragma once

#include <btBulletCollisionCommon.h>

namespace engine {

// Which collision objects meet which. Static and kinematic objects never need to meet each
// other; a body whose colliders are all disabled meets nothing, rays included.
inline constexpr int kDynamicGroup = btBroadphaseProxy::DefaultFilter;
inline constexpr int kDynamicMask = btBroadphaseProxy::AllFilter;
inline constexpr int kKinematicGroup = btBroadphaseProxy::KinematicFilter;
inline constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
inline constexpr int kStaticMask =
    btBroadphaseProxy::AllFilter ^ (btBroadphaseProxy::StaticFilter | btBroadphaseProxy::KinematicFilter);
inline constexpr int kKinematicMask = kStaticMask;
inline constexpr int kNothing = 0;

// What a collision object's user index says its user pointer is.
inline constexpr int kRigidBodyTag = 1;
inline constexpr int kStaticColliderTag = 2;

}  // namespace engine
