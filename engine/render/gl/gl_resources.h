#pragma once

#include <cstdint>
#include <memory>

#include "engine/assets/texture.h"
#include "engine/render/mesh.h"

namespace engine::gl {

// GPU copies of meshes and textures live in the asset's `gpu` slot and go with it. Each
// remembers the context that made it: once that context is gone its objects are gone too,
// so nothing is freed twice, and a newer context uploads afresh.
using ContextToken = std::shared_ptr<const int>;

struct GpuMesh {
  unsigned vao = 0;
  unsigned vbo = 0;
  unsigned ibo = 0;
  int index_count = 0;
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
// `mipmaps` for pictures that are drawn smaller than they are; text is drawn 1:1.
GpuTexture* Upload(Texture& texture, const ContextToken& context, bool mipmaps = true);

}  // namespace engine::gl
