/*
 * Turns loose points into a Bullet convex hull in two steps. The first reduces them to a limited
 * set of corners; the second draws those corners inward and builds a shape whose margin makes up
 * the loss. Nothing is kept between calls.
 */
#include "engine/physics/hull_points.h"

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <LinearMath/btConvexHull.h>

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/physics/bullet_math.h"

namespace engine {

namespace {

constexpr float kHullMargin = 0.04f;

}  // namespace

std::vector<glm::vec3> ReduceToHull(const std::vector<glm::vec3>& points, int max_points) {
  std::vector<glm::vec3> corners;
  if (points.size() < 4) return corners;
  std::vector<btVector3> input;
  input.reserve(points.size());
  for (const glm::vec3& p : points) input.push_back(bullet::ToBt(p));
  HullDesc desc(QF_TRIANGLES, static_cast<unsigned>(input.size()), input.data());
  desc.mMaxVertices = static_cast<unsigned>(std::max(max_points, 4));
  HullLibrary library;
  HullResult result;
  if (library.CreateConvexHull(desc, result) == QE_OK) {
    // Corners are copied out before ReleaseResult frees the library's array; if the hull fails,
    // the list stays empty.
    for (unsigned i = 0; i < result.mNumOutputVertices; ++i)
      corners.push_back(bullet::ToGlm(result.m_OutputVertices[i]));
    library.ReleaseResult(result);
  }
  return corners;
}

std::unique_ptr<btConvexHullShape> MakeHullShape(const std::vector<glm::vec3>& corners) {
  glm::vec3 centre(0.0f);
  for (const glm::vec3& c : corners) centre += c;
  centre /= static_cast<float>(std::max<std::size_t>(corners.size(), 1));
  auto hull = std::make_unique<btConvexHullShape>();
  for (const glm::vec3& c : corners) {
    glm::vec3 arm = c - centre;
    float length = glm::length(arm);
    // An arm of 1 keeps 0.96 of its length; arms up to 0.08 are halved, which also avoids dividing
    // by zero.
    float keep = length > 2 * kHullMargin ? (length - kHullMargin) / length : 0.5f;
    hull->addPoint(bullet::ToBt(centre + arm * keep), false);
  }
  hull->setMargin(kHullMargin);
  hull->recalcLocalAabb();
  return hull;
}

}  // namespace engine
