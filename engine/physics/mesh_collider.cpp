#include "engine/physics/mesh_collider.h"

#include <LinearMath/btConvexHull.h>

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/bullet_math.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"

namespace engine {

namespace {

// Bullet grows a hull by its margin; the corners are pulled in by as much so the hull keeps
// the mesh's size.
constexpr float kHullMargin = 0.04f;

std::vector<glm::vec3> ReduceToHull(const std::vector<glm::vec3>& points, int max_points) {
  std::vector<btVector3> input;
  input.reserve(points.size());
  for (const glm::vec3& p : points) input.push_back(bullet::ToBt(p));
  HullDesc desc(QF_TRIANGLES, static_cast<unsigned>(input.size()), input.data());
  desc.mMaxVertices = static_cast<unsigned>(std::max(max_points, 4));
  HullLibrary library;
  HullResult result;
  std::vector<glm::vec3> corners;
  if (library.CreateConvexHull(desc, result) == QE_OK) {
    for (unsigned i = 0; i < result.mNumOutputVertices; ++i)
      corners.push_back(bullet::ToGlm(result.m_OutputVertices[i]));
    library.ReleaseResult(result);
  }
  return corners;
}

}  // namespace

void MeshCollider::SetMesh(std::shared_ptr<const Mesh> mesh) {
  mesh_ = std::move(mesh);
  points_.clear();
  made_ = false;
  ShapeChanged();
}

void MeshCollider::SetPoints(std::vector<glm::vec3> points) {
  points_ = std::move(points);
  mesh_.reset();
  made_ = false;
  ShapeChanged();
}

void MeshCollider::SetMaxPoints(int points) {
  max_points_ = std::max(points, 4);
  made_ = false;
  ShapeChanged();
}

std::vector<glm::vec3> MeshCollider::SourcePoints() const {
  if (!points_.empty()) return points_;
  std::shared_ptr<const Mesh> mesh = mesh_;
  if (!mesh) {
    if (const MeshFilter* filter = GetComponent<MeshFilter>()) mesh = filter->mesh();
  }
  return mesh ? mesh->positions : std::vector<glm::vec3>{};
}

std::vector<glm::vec3> MeshCollider::HullPoints() const {
  std::vector<glm::vec3> source = SourcePoints();
  if (source.size() < 4) return source;
  return ReduceToHull(source, max_points_);
}

void MeshCollider::Start() {
  // The shape already made tells; wrapping the hull again would cost a pile's first frame dear.
  const bool wraps = made_ ? wraps_ : HullPoints().size() >= 4;
  if (!wraps) {
    Log::Error(
        "mesh collider on '{}': no mesh or points with at least four corners to wrap; it is a small sphere",
        gameObject().name());
  }
}

std::unique_ptr<btCollisionShape> MeshCollider::MakeShape() const {
  std::vector<glm::vec3> corners = HullPoints();
  made_ = true;
  wraps_ = corners.size() >= 4;
  // Until it has something to wrap (code often sets the mesh right after adding the
  // component) the collider is a small sphere; Start reports it if that lasts.
  if (!wraps_) return std::make_unique<btSphereShape>(0.1f);
  glm::vec3 centre(0.0f);
  for (const glm::vec3& c : corners) centre += c;
  centre /= static_cast<float>(corners.size());
  auto hull = std::make_unique<btConvexHullShape>();
  for (const glm::vec3& c : corners) {
    glm::vec3 arm = c - centre;
    float length = glm::length(arm);
    float keep = length > 2 * kHullMargin ? (length - kHullMargin) / length : 0.5f;
    hull->addPoint(bullet::ToBt(centre + arm * keep), false);
  }
  hull->setMargin(kHullMargin);
  hull->recalcLocalAabb();
  return hull;
}

}  // namespace engine
