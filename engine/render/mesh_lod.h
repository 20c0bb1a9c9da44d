#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/mesh.h"

namespace engine {

// A coarser set of a mesh's triangles over the mesh's own vertices, for drawing it small.
struct MeshLod {
  std::vector<std::uint32_t> indices;
  float error = 0;  // how far its surface strays from the full mesh, in the mesh's units
};

// Coarser versions of a mesh, each about half the triangles of the one before, while the
// simplifier keeps the shape within a few hundredths of its size; none for a mesh of a few
// dozen triangles. Each keeps its colour and crease seams, so it is painted and lit as the
// full mesh is. `depth_only`: only the positions count (drawing depth from a light), so the
// seams may go too. Empty when the build has no simplifier.
std::vector<MeshLod> SimplifiedLods(const Mesh& mesh, bool depth_only);

// How far a coarser version may stray from the shape where it is drawn: in pixels on screen,
// and in texels of a shadow map, whose soft edges blur more than that anyway.
constexpr float kLodPixels = 0.75f;
constexpr float kLodTexels = 1.0f;

// Of `errors` (finest first), the coarsest within `tolerance`; -1 when none is (the full mesh).
int PickLod(const std::vector<float>& errors, float tolerance);

}  // namespace engine
