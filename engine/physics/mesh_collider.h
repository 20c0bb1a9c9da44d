#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/physics/collider.h"

namespace engine {

template <class T>
class ComponentType;

struct Mesh;

// The convex hull of a mesh (or of a point cloud), cut down to at most maxPoints corners so
// that piles of hulls stay cheap. Without a mesh of its own it takes the mesh of the
// object's MeshFilter when it enters the world.
class MeshCollider final : public Collider {
 public:
  static void Describe(ComponentType<MeshCollider>& type);

  static constexpr int kDefaultMaxPoints = 16;

  std::shared_ptr<const Mesh> mesh() const { return mesh_; }
  void SetMesh(std::shared_ptr<const Mesh> mesh);
  void SetPoints(std::vector<glm::vec3> points);
  int maxPoints() const { return max_points_; }
  void SetMaxPoints(int points);

  // The hull corners in use (object units), for tests and debug drawing.
  std::vector<glm::vec3> HullPoints() const;

 protected:
  std::unique_ptr<btCollisionShape> MakeShape() const override;
  void Start() override;

 private:
  std::vector<glm::vec3> SourcePoints() const;

  std::shared_ptr<const Mesh> mesh_;
  std::vector<glm::vec3> points_;
  int max_points_ = kDefaultMaxPoints;
  // What the last shape made of: whether it wrapped a hull (or fell back to the sphere).
  mutable bool made_ = false;
  mutable bool wraps_ = false;
};

}  // namespace engine
