#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <vector>

class btConvexHullShape;

namespace engine {

// The corners of the convex hull of `points`, at most `max_points` of them (Bullet's hull
// library picks the ones that keep most of the volume). Fewer than four points: nothing.
std::vector<glm::vec3> ReduceToHull(const std::vector<glm::vec3>& points, int max_points);

// A Bullet hull over `corners` that keeps their size: Bullet grows a hull by its margin, so
// the corners are pulled in by as much.
std::unique_ptr<btConvexHullShape> MakeHullShape(const std::vector<glm::vec3>& corners);

}  // namespace engine
