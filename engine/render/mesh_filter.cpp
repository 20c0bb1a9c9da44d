/*
 * Keeps the mesh and its description in step: a mesh set directly clears the description, and one
 * built from a description stores it.
 */
#include "engine/render/mesh_filter.h"

namespace engine {

void MeshFilter::SetMesh(std::shared_ptr<Mesh> mesh) {
  mesh_ = std::move(mesh);
  description_.reset();
}

void MeshFilter::SetDescription(const MeshDescription& description) {
  mesh_ = SharedMesh(description);
  description_ = description;
}

}  // namespace engine
