#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/mesh.h"

namespace engine {

struct MeshDescription;

// One part of a modelled object. Exactly one of "lathe" (a profile of [radius, height] from
// bottom to top), "tube" (a path of [x, y, z] with "radius": a number or one per point),
// "extrude" (an outline of [x, y] with "depth", "bevel") or "shape" (any mesh description)
// gives its form; "smooth" runs Catmull-Rom through the points with that many steps a span.
// Then, in this order: "taper", "bend", "twist" (over the part's height), "scale", "rotate"
// (Euler degrees), "at". "crease" is the angle in degrees under which normals are shared.
// "color" picks a palette entry; "pattern" paints triangles instead:
//   {"type": "stripes" | "segments" | "checker" | "spiral" | "dots" | "speckle" | "split",
//    "colors": [entries...], "count": n, "count2": m, "turns": t, "at": 0..1, "amount": 0..1}
// stripes run round (bands along the length), segments along (slices round), split is two
// tones at a fraction of the length. "hull" puts the part in a collider hull of that number;
// "hullPieces" cuts it into that many hulls along its length (a banana, a horseshoe).
struct ModelPart {
  enum class Form { kLathe, kTube, kExtrude, kShape };
  struct Pattern {
    std::string type;
    std::vector<int> colors;
    int count = 6;
    int count2 = 6;
    float turns = 1.0f;
    float at = 0.5f;
    float amount = 0.3f;
  };
  Form form = Form::kLathe;
  std::vector<glm::vec2> outline;  // lathe profile or extrusion outline
  std::vector<glm::vec3> path;
  std::vector<float> radii;
  std::shared_ptr<const MeshDescription> shape;
  int smooth = 0;
  int segments = 0;
  bool closed = false;
  int lobes = 0;
  float lobe_depth = 0.0f;
  float depth = 0.2f;
  float bevel = 0.0f;
  int bevel_segments = 3;
  float taper = 0, bend = 0, twist = 0;
  glm::vec3 scale{1.0f};
  glm::vec3 rotate{0.0f};
  glm::vec3 at{0.0f};
  float crease = 40.0f;
  int color = 0;
  std::optional<Pattern> pattern;
  int hull = 0;
  int hull_pieces = 1;
};

// A modelled object: a palette ("#RRGGBB" entries) and its parts. The whole is centred on its
// box and scaled so its longest side is the mesh description's size.
struct ModelDescription {
  std::vector<std::string> colors;
  std::vector<ModelPart> parts;
};

std::shared_ptr<const ModelDescription> ReadModelDescription(const nlohmann::json& json, std::string& error);

struct BuiltModel {
  Mesh mesh;
  // The corners of each collider hull (hull number order; empty numbers are dropped).
  std::vector<std::vector<glm::vec3>> hulls;
};
BuiltModel BuildModel(const ModelDescription& model, float longest_side);

}  // namespace engine
