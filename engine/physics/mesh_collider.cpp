#include "engine/physics/mesh_collider.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/hull_points.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"

namespace engine {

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
  return MakeHullShape(corners);
}

}  // namespace engine
