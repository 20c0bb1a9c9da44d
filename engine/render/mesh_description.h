#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/mesh.h"

namespace engine {

struct ModelDescription;

// A procedural mesh as templates write it, for example
//   {"shape": "prism", "outline": "star", "sides": 5, "ratio": 0.45, "size": [0.8, 0.3, 0.8]}
// Every shape is centred and fills `size`. Shapes: box, rounded_box, sphere, capsule, cylinder,
// cone, torus, prism, pyramid, bipyramid, octahedron, tetrahedron, icosahedron, plane.
// Outlines (prism, pyramid, bipyramid): polygon, star, heart, cross, moon, drop.
// "model" is a modelled object (model_description.h) under "model"; its longest side is the
// largest of `size`.
struct MeshDescription {
  std::string shape = "box";
  glm::vec3 size{1.0f};
  std::string outline = "polygon";
  // Polygon corners or star points; for round shapes the segments around (0: default).
  int sides = 0;
  // rounded_box: corner roundness 0..1; torus: tube over outer radius; star: inner over
  // outer radius; cone: top radius over bottom radius (a frustum above 0); cross: arm width.
  float ratio = -1.0f;  // below 0: the shape's default
  // shape "model": the parts, and their JSON text (which tells two models apart).
  std::shared_ptr<const ModelDescription> model{};
  std::string model_text{};

  bool operator==(const MeshDescription& o) const {
    return shape == o.shape && size == o.size && outline == o.outline && sides == o.sides &&
           ratio == o.ratio && model_text == o.model_text;
  }
};

// Reads a description; when it is malformed, says why in `error` and returns nothing.
std::optional<MeshDescription> ReadMeshDescription(const nlohmann::json& json, std::string& error);
// The same, logging one error naming `where` instead.
std::optional<MeshDescription> ParseMeshDescription(const nlohmann::json& json, std::string_view where);
nlohmann::json ToJson(const MeshDescription& description);

Mesh BuildMesh(const MeshDescription& description);
// The footprint outline a description names (its outline, sides and ratio); empty if unknown.
std::vector<glm::vec2> OutlineNamed(const MeshDescription& description);
// The mesh for a description, shared with every other live user of the same description.
std::shared_ptr<Mesh> SharedMesh(const MeshDescription& description);

}  // namespace engine
