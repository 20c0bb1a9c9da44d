#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/render/mesh.h"

// Procedural meshes with normals and uvs. Every shape is centred on the origin and fills the
// box `size` (full extents). Round shapes take `segments` around; prisms and pyramids stand on
// a footprint outline in the x-z plane (v of the outline runs along +z), extruded along y.
// Triangles wind clockwise seen from outside, which the camera's mirrored view turns into
// counter-clockwise front faces.
namespace engine::shapes {

Mesh Box(glm::vec3 size);
// Corner radius as a fraction (0..1) of half the smallest side.
Mesh RoundedBox(glm::vec3 size, float roundness, int segments = 4);
Mesh Sphere(glm::vec3 size, int segments = 24, int rings = 14);
// Upright capsule: hemispheres on a straight part; the radius is half the smaller of x and y.
Mesh Capsule(glm::vec3 size, int segments = 20, int rings = 6);
Mesh Cylinder(glm::vec3 size, int segments = 24);
// A cone, or a frustum when top_ratio (top radius / bottom radius) is above 0.
Mesh Cone(glm::vec3 size, float top_ratio = 0.0f, int segments = 24);
// A ring lying in the x-z plane; tube_ratio is the tube radius over the outer radius.
Mesh Torus(glm::vec3 size, float tube_ratio = 0.3f, int segments = 28, int sides = 12);
Mesh Prism(const std::vector<glm::vec2>& outline, glm::vec3 size);
Mesh Pyramid(const std::vector<glm::vec2>& outline, glm::vec3 size);
// Two pyramids base to base: a diamond, or with a square footprint an octahedron.
Mesh Bipyramid(const std::vector<glm::vec2>& outline, glm::vec3 size);
Mesh Tetrahedron(glm::vec3 size);
Mesh Icosahedron(glm::vec3 size);
// A flat rectangle facing +y.
Mesh Plane(glm::vec3 size);

// Footprint outlines, counter-clockwise in (u, v), roughly within [-1, 1].
std::vector<glm::vec2> RegularPolygon(int sides);
std::vector<glm::vec2> Star(int points, float inner_ratio = 0.5f);
std::vector<glm::vec2> Heart(int samples = 40);
std::vector<glm::vec2> Cross(float arm_ratio = 0.38f);
std::vector<glm::vec2> Moon(int samples = 20);
std::vector<glm::vec2> Drop(int samples = 32);

// Triangles covering a simple polygon (counter-clockwise), as index triples.
std::vector<int> Triangulate(const std::vector<glm::vec2>& polygon);

}  // namespace engine::shapes
