#include "engine/physics/lift_apart.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"

namespace engine {

namespace {

// Two bodies start with their centres at least this share of their summed sizes apart: a
// little inside each other, which the solver parts in a few steps without throwing anything,
// and a column not much taller than the band.
constexpr float kKeptApart = 0.6f;

struct Spot {
  glm::vec3 centre;
  float radius;
};

// A body as a ball: its collider boxes' centre, and the mean of their half sides.
Spot SpotOf(RigidBody& body) {
  glm::vec3 low(1e30f), high(-1e30f);
  for (Collider* collider : body.gameObject().GetComponents<Collider>()) {
    if (!collider->enabled()) continue;
    Collider::Bounds box = collider->bounds();
    low = glm::min(low, box.min);
    high = glm::max(high, box.max);
  }
  if (low.x > high.x) return {body.transform().position(), 0.0f};
  glm::vec3 half = (high - low) * 0.5f;
  return {(low + high) * 0.5f, (half.x + half.y + half.z) / 3.0f};
}

}  // namespace

void LiftApart(std::span<RigidBody* const> bodies) {
  std::vector<Spot> placed;
  placed.reserve(bodies.size());
  for (RigidBody* body : bodies) {
    Spot spot = SpotOf(*body);
    const float start = spot.centre.y;
    // Each lift clears one body and may meet another above it; heights only grow.
    for (bool moved = true; moved && spot.radius > 0;) {
      moved = false;
      for (const Spot& other : placed) {
        const float reach = (spot.radius + other.radius) * kKeptApart;
        const glm::vec2 across(spot.centre.x - other.centre.x, spot.centre.z - other.centre.z);
        const float flat = glm::dot(across, across);
        if (flat >= reach * reach) continue;
        const float up = spot.centre.y - other.centre.y;
        if (up * up + flat >= reach * reach) continue;
        spot.centre.y = other.centre.y + std::sqrt(reach * reach - flat) + 1e-4f;
        moved = true;
      }
    }
    placed.push_back(spot);
    if (spot.centre.y != start) {
      Transform& transform = body->transform();
      transform.SetPosition(transform.position() + glm::vec3(0, spot.centre.y - start, 0));
    }
  }
}

}  // namespace engine
