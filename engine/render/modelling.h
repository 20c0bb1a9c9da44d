#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/render/mesh.h"

// The modelling toolkit the element kinds are built with. A piece is a closed, welded triangle
// soup: shared corners share an index, so normals can be worked out afterwards with a crease
// angle (smooth across gentle bends, crisp at edges). Builders wind counter-clockwise seen from
// outside; `Finish` turns the pieces of a model into an engine mesh (which winds the other way).
namespace engine::modelling {

struct Piece {
  std::vector<glm::vec3> positions;
  // How far along its length each corner lies (0..1), for splitting a long piece into hulls.
  std::vector<float> along;
  std::vector<std::uint32_t> triangles;  // three corners each
  // Per triangle: where it sits on the surface (around, along; 0..1), for patterns.
  std::vector<glm::vec2> surface;
  // Per triangle: the palette entry it is painted with.
  std::vector<int> colors;
};

// A profile of (distance from the axis, height) from bottom to top turned round the y axis.
// Ends on the axis close the surface with a pole; ends off it get a flat cap. A closed profile
// (a loop) makes a ring. lobe_count / lobe_depth ripple the radius round the axis (pumpkin
// ribs, a fluted jelly).
Piece Lathe(const std::vector<glm::vec2>& profile, int segments, bool closed = false, int lobe_count = 0,
            float lobe_depth = 0.0f);
// A circle swept along a polyline with parallel-transport frames (no twist); one radius per
// point. Open tubes get flat caps; a closed one joins its ends.
Piece Tube(const std::vector<glm::vec3>& path, const std::vector<float>& radii, int segments,
           bool closed = false);
// A closed outline in the x-y plane extruded along z (depth), with rounded bevels of `bevel`
// on both faces.
Piece Extrude(const std::vector<glm::vec2>& outline, float depth, float bevel, int bevel_segments);
// An engine mesh welded back into a piece (its seams share corners again).
Piece FromMesh(const Mesh& mesh);

// Catmull-Rom through the points, `steps` segments per span (0 or 1: the points as given).
std::vector<glm::vec2> Smooth(const std::vector<glm::vec2>& points, int steps, bool closed);
std::vector<glm::vec3> Smooth(const std::vector<glm::vec3>& points, int steps, bool closed);

// Deformations in the piece's own frame, over its height (y).
void Taper(Piece& piece, float amount);   // width times 1 + amount at the top, 1 - amount at the bottom
void Bend(Piece& piece, float degrees);   // arcs the piece's y axis towards +x
void Twist(Piece& piece, float degrees);  // turns the top against the bottom round y
// Turns a piece inside out when its triangles face inwards (a profile drawn the other way).
void FaceOutwards(Piece& piece);
double SignedVolume(const Piece& piece);

// The pieces as one mesh, normals smooth within `crease_degrees` and crisp beyond; every
// triangle's uv points at the centre of its palette entry in a one-row palette texture of
// `palette_size` entries.
Mesh Finish(const std::vector<Piece>& pieces, const std::vector<float>& crease_degrees, int palette_size);

// Where palette entry `index` sits in a one-row palette texture of `size` entries.
glm::vec2 PaletteUv(int index, int size);

}  // namespace engine::modelling
