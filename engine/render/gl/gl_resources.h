#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/texture.h"
#include "engine/render/mesh.h"

namespace engine::gl {

// GPU copies of meshes and textures live in the asset's `gpu` slot and go with it. Each
// remembers the context that made it: once that context is gone its objects are gone too,
// so nothing is freed twice, and a newer context uploads afresh.
using ContextToken = std::shared_ptr<const int>;

// A run of the index buffer: the full mesh's triangles or a coarser version's.
struct IndexRange {
  int first = 0;
  int count = 0;
};

struct GpuMesh {
  unsigned vao = 0;
  unsigned vbo = 0;
  unsigned ibo = 0;
  int index_count = 0;  // the full mesh's, first in the index buffer
  // Coarser versions after it (engine/render/mesh_lod.h), finest first, with their errors in
  // the mesh's units: for the lit pass, and for depth from the light.
  std::vector<IndexRange> lods;
  std::vector<float> lod_errors;
  std::vector<IndexRange> depth_lods;
  std::vector<float> depth_lod_errors;
  std::uint64_t version = 0;
  unsigned instance_buffer = 0;  // the per-instance buffer wired into the vertex array
  std::weak_ptr<const int> context;
  ~GpuMesh();
};

struct GpuTexture {
  unsigned id = 0;
  std::uint64_t version = 0;
  std::weak_ptr<const int> context;
  ~GpuTexture();
};

// The GPU copy for the current context, made or refreshed when the data's version changed.
GpuMesh* Upload(Mesh& mesh, const ContextToken& context);
// The triangles to draw where the mesh may stray `tolerance` of its units from its shape:
// the coarsest version within it, else the whole mesh.
IndexRange Triangles(const GpuMesh& gpu, float tolerance, bool depth_only);
// `mipmaps` for pictures that are drawn smaller than they are; text is drawn 1:1.
GpuTexture* Upload(Texture& texture, const ContextToken& context, bool mipmaps = true);

}  // namespace engine::gl
