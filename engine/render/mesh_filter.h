#pragma once

#include <memory>
#include <optional>

#include "engine/core/component.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_description.h"

namespace engine {

template <class T>
class ComponentType;

// The mesh an object shows (and a MeshCollider may wrap). Meshes are shared between objects.
class MeshFilter final : public Component {
 public:
  static void Describe(ComponentType<MeshFilter>& type);

  const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
  void SetMesh(std::shared_ptr<Mesh> mesh);
  // Builds the mesh from a description (identical descriptions share one mesh).
  void SetDescription(const MeshDescription& description);
  const std::optional<MeshDescription>& description() const { return description_; }

 private:
  std::shared_ptr<Mesh> mesh_;
  std::optional<MeshDescription> description_;
};

}  // namespace engine
