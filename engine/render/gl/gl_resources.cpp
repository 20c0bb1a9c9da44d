/*
 * Turns a Mesh or Texture asset into OpenGL objects and keeps the result in the asset's own gpu
 * slot. Both Upload overloads first ask Current whether that slot still matches the asset's
 * version and the caller's context, and only rebuild when it does not. A rebuilt copy replaces the
 * old one in the slot, which runs the old copy's destructor. Triangles then picks which run of a
 * mesh's index buffer to draw, so it needs a GpuMesh that Upload has filled.
 */
#include "engine/render/gl/gl_resources.h"

#include <vector>

#include "engine/core/log.h"
#include "engine/render/gl/gl_api.h"
#include "engine/render/mesh_lod.h"
#include "engine/render/mip_chain.h"

namespace engine::gl {

GpuMesh::~GpuMesh() {
  if (context.expired()) return;
  glDeleteVertexArrays(1, &vao);
  glDeleteBuffers(1, &vbo);
  glDeleteBuffers(1, &ibo);
}

GpuTexture::~GpuTexture() {
  if (!context.expired()) glDeleteTextures(1, &id);
}

namespace {
// The cast is unchecked, so a slot must only ever hold the Gpu type asked for here. A lapsed
// context locks to null and so differs from a live one, which forces a new upload.
template <class Gpu>
Gpu* Current(const std::shared_ptr<void>& slot, std::uint64_t version, const ContextToken& context) {
  if (!slot) return nullptr;
  auto* gpu = static_cast<Gpu*>(slot.get());
  if (gpu->context.lock() != context || gpu->version != version) return nullptr;
  return gpu;
}
}  // namespace

GpuMesh* Upload(Mesh& mesh, const ContextToken& context) {
  if (GpuMesh* current = Current<GpuMesh>(mesh.gpu, mesh.version, context)) return current;
  auto gpu = std::make_shared<GpuMesh>();
  gpu->context = context;
  gpu->version = mesh.version;

  // Twelve floats per vertex: position 3, normal 3, uv 2, colour 4. Positions set the vertex
  // count; a shorter normal, uv or colour array is filled up with an upward normal, zero uv and
  // opaque white.
  std::vector<float> interleaved;
  interleaved.reserve(mesh.positions.size() * 12);
  for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
    glm::vec3 p = mesh.positions[i];
    glm::vec3 n = i < mesh.normals.size() ? mesh.normals[i] : glm::vec3(0, 1, 0);
    glm::vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : glm::vec2(0);
    glm::vec4 c = i < mesh.colors.size() ? mesh.colors[i] : glm::vec4(1);
    interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y, c.r, c.g, c.b, c.a});
  }
  glGenVertexArrays(1, &gpu->vao);
  glGenBuffers(1, &gpu->vbo);
  glGenBuffers(1, &gpu->ibo);
  glBindVertexArray(gpu->vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu->vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
               interleaved.data(), GL_STATIC_DRAW);
  // The full mesh's triangles, then each coarser version's over the same vertices.
  std::vector<std::uint32_t> indices = mesh.indices;
  // The start is taken before the indices are added, so ranges follow one another: after a full
  // mesh of 300 indices, versions of 150 and 60 become {300, 150} and {450, 60}. Ranges and errors
  // grow together, because Triangles uses one list's position to index the other.
  auto append = [&](std::vector<MeshLod> lods, std::vector<IndexRange>& ranges, std::vector<float>& errors) {
    for (MeshLod& lod : lods) {
      ranges.push_back({static_cast<int>(indices.size()), static_cast<int>(lod.indices.size())});
      errors.push_back(lod.error);
      indices.insert(indices.end(), lod.indices.begin(), lod.indices.end());
    }
  };
  append(SimplifiedLods(mesh, false), gpu->lods, gpu->lod_errors);
  append(SimplifiedLods(mesh, true), gpu->depth_lods, gpu->depth_lod_errors);
  // The element buffer binding belongs to the bound vertex array, so this must happen before the
  // array is unbound below.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu->ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
               indices.data(), GL_STATIC_DRAW);
  // Byte offsets into the 48-byte vertex are 0, 12, 24 and 32. The locations must match those in
  // the shaders; 3 to 12 are left for the per-instance inputs.
  const GLsizei stride = 12 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
  glEnableVertexAttribArray(13);
  glVertexAttribPointer(13, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8 * sizeof(float)));
  glBindVertexArray(0);
  gpu->index_count = static_cast<int>(mesh.indices.size());

  // The slot owns the copy, so the returned pointer lasts only until the slot is replaced or
  // released.
  GpuMesh* raw = gpu.get();
  mesh.gpu = std::move(gpu);
  return raw;
}

IndexRange Triangles(const GpuMesh& gpu, float tolerance, bool depth_only) {
  const int picked = PickLod(depth_only ? gpu.depth_lod_errors : gpu.lod_errors, tolerance);
  if (picked < 0) return {0, gpu.index_count};
  return (depth_only ? gpu.depth_lods : gpu.lods)[static_cast<std::size_t>(picked)];
}

// The mipmaps choice counts only when a new copy is made; a copy that is still current is returned
// as it is.
GpuTexture* Upload(Texture& texture, const ContextToken& context, bool mipmaps) {
  if (GpuTexture* current = Current<GpuTexture>(texture.gpu, texture.version, context)) return current;
  auto gpu = std::make_shared<GpuTexture>();
  gpu->context = context;
  gpu->version = texture.version;
  glGenTextures(1, &gpu->id);
  glBindTexture(GL_TEXTURE_2D, gpu->id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Widening before the multiplication keeps large sizes from overflowing int. A 2x3 picture needs
  // at least 24 bytes.
  bool complete = texture.width > 0 && texture.height > 0 &&
                  texture.pixels.size() >= static_cast<std::size_t>(texture.width) * texture.height * 4;
  if (complete) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width, texture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.pixels.data());
  } else {
    Log::Error("render: texture '{}' holds {} bytes for {}x{} RGBA; drawn magenta", texture.path,
               texture.pixels.size(), texture.width, texture.height);
    const std::uint8_t magenta[4] = {255, 0, 255, 255};  // shows a broken picture without crashing
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, magenta);
  }
  if (mipmaps && complete) {
    int level = 1;
    for (const MipLevel& below : MipChainBelow(texture.pixels.data(), texture.width, texture.height)) {
      glTexImage2D(GL_TEXTURE_2D, level++, GL_RGBA8, below.width, below.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                   below.pixels.data());
    }
  }
  // A mipmap filter needs the smaller levels, so it is set only when they were uploaded above.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                  mipmaps && complete ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

  GpuTexture* raw = gpu.get();
  texture.gpu = std::move(gpu);
  return raw;
}

}  // namespace engine::gl
