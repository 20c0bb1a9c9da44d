#pragma once

#include <span>

namespace engine {

class RigidBody;

// A crowd dropped at random points of a band starts inside itself, and the first steps pay
// for every overlap at once (thousands of pairs), then push the crowd apart for many more.
// LiftApart raises each body in turn, straight up, until it sits at most shallowly inside
// those placed before it: where the band has room nothing moves, and where it is full the
// rest stack above it. Sizes come from the bodies' colliders as they are now placed and
// turned; each body's transform is moved, so the world picks the new places up as usual.
void LiftApart(std::span<RigidBody* const> bodies);

}  // namespace engine
