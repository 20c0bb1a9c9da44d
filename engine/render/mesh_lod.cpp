#include "engine/render/mesh_lod.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <utility>

#if GLINT_MESH_LODS
#include <meshoptimizer.h>
#endif

namespace engine {

#if GLINT_MESH_LODS
namespace {

// The volume the triangles enclose (clockwise seen from outside), and how many corners have a
// normal on the inner side of their triangle.
std::pair<double, int> VolumeAndInward(const Mesh& mesh, const std::vector<std::uint32_t>& indices,
                                       bool normals) {
  double volume = 0;
  int inward = 0;
  for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
    const glm::vec3 a = mesh.positions[indices[t]], b = mesh.positions[indices[t + 1]],
                    c = mesh.positions[indices[t + 2]];
    volume += glm::dot(glm::dvec3(a), glm::cross(glm::dvec3(c), glm::dvec3(b))) / 6.0;
    if (!normals || mesh.normals.size() != mesh.positions.size()) continue;
    const glm::vec3 outward = -glm::cross(b - a, c - a);
    if (glm::dot(outward, outward) < 1e-20f) continue;  // no area: draws nothing
    for (std::size_t k = 0; k < 3; ++k)
      if (glm::dot(mesh.normals[indices[t + k]], outward) <= 0) ++inward;
  }
  return {volume, inward};
}

// Below this many triangles a mesh is cheap enough as it is.
constexpr std::size_t kFewestTriangles = 48;
// The most a version may stray, relative to the mesh's size: past this it no longer reads as
// the thing however small it is drawn.
constexpr float kMostError = 0.04f;
// And how much it may lose or gain of the mesh's volume.
constexpr double kMostVolumeChange = 0.05;
}  // namespace
#endif

std::vector<MeshLod> SimplifiedLods([[maybe_unused]] const Mesh& mesh, [[maybe_unused]] bool depth_only) {
  std::vector<MeshLod> lods;
#if GLINT_MESH_LODS
  if (mesh.positions.empty() || mesh.indices.size() < 2 * 3 * kFewestTriangles) return lods;
  const float* positions = &mesh.positions[0].x;
  const std::size_t vertices = mesh.positions.size();
  const std::size_t stride = sizeof(glm::vec3);
  std::vector<std::uint32_t> source = mesh.indices;
  if (depth_only) {
    // Every corner at one place becomes one vertex: seams of colour or crease are no borders then.
    meshopt_generateShadowIndexBuffer(source.data(), mesh.indices.data(), mesh.indices.size(), positions,
                                      vertices, stride, stride);
  }
  const float scale = meshopt_simplifyScale(positions, vertices, stride);
  const double volume = VolumeAndInward(mesh, mesh.indices, false).first;
  std::size_t previous = source.size();
  while (previous / 2 >= 3 * kFewestTriangles) {
    std::vector<std::uint32_t> out(source.size());
    float error = 0;
    const std::size_t target = previous / 6 * 3;
    out.resize(meshopt_simplify(out.data(), source.data(), source.size(), positions, vertices, stride, target,
                                kMostError, 0, &error));
    // Stuck against its seams or its error bound: coarser ones would be the same.
    if (out.empty() || out.size() > previous * 3 / 4) break;
    previous = out.size();
    // A fold that turns a triangle against its corners' normals would shade dark: such a
    // version is left out (a coarser one may fold nowhere). A shape that shrank no longer
    // fills its collider, and coarser ones would shrink more.
    const auto [lod_volume, inward] = VolumeAndInward(mesh, out, !depth_only);
    if (std::abs(lod_volume - volume) > kMostVolumeChange * std::abs(volume)) break;
    if (inward > 0) continue;
    lods.push_back({std::move(out), error * scale});
  }
#endif
  return lods;
}

int PickLod(const std::vector<float>& errors, float tolerance) {
  int picked = -1;
  for (std::size_t i = 0; i < errors.size(); ++i) {
    if (errors[i] <= tolerance) picked = static_cast<int>(i);
  }
  return picked;
}

}  // namespace engine
