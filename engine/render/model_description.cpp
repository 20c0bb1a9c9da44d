/*
 * Turns the JSON of a modelled object into checked parts, then into one mesh plus the point sets
 * of its collider hulls. Reading comes first: ReadModelDescription takes the palette before the
 * parts, because ReadPart checks each colour against the palette's size. BuildModel then takes
 * each part through Form, the deformations, its placement, painting and hull collection, and joins
 * the pieces with modelling::Finish. The final centring and scaling use the finished mesh's box
 * and are applied to the hulls as well, so both stay in the same space.
 */
#include "engine/render/model_description.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/render/mesh_description.h"
#include "engine/render/modelling.h"

namespace engine {

namespace {

constexpr int kMaxPaletteSize = 16;

// A single number fills all three axes, so "scale": 2 reads as (2, 2, 2). A list with fewer than
// three entries makes at() throw, which ReadModelDescription turns into an error text.
glm::vec3 Vec3Or(const nlohmann::json& json, const char* key, glm::vec3 fallback) {
  if (!json.contains(key)) return fallback;
  const nlohmann::json& v = json.at(key);
  if (v.is_number()) return glm::vec3(v.get<float>());
  return {v.at(0).get<float>(), v.at(1).get<float>(), v.at(2).get<float>()};
}

// Returns false with `error` set for the faults it looks for itself. Wrong JSON types throw
// instead and are caught in ReadModelDescription, so call this inside its try block.
bool ReadPart(const nlohmann::json& json, int palette, ModelPart& part, std::string& error) {
  if (!json.is_object()) {
    error = "a model part must be an object, got " + json.dump();
    return false;
  }
  // Each form key present is parsed and counted rather than chosen with else-if, so a part naming
  // two forms is refused below instead of one quietly winning.
  int forms = 0;
  if (json.contains("lathe")) {
    part.form = ModelPart::Form::kLathe;
    for (const auto& p : json.at("lathe"))
      part.outline.emplace_back(p.at(0).get<float>(), p.at(1).get<float>());
    ++forms;
  }
  if (json.contains("extrude")) {
    part.form = ModelPart::Form::kExtrude;
    const nlohmann::json& e = json.at("extrude");
    if (e.is_string()) {
      // A named outline, as prisms take them.
      MeshDescription named;
      named.outline = e.get<std::string>();
      named.sides = json.value("sides", 0);
      named.ratio = json.value("ratio", -1.0f);
      part.outline = OutlineNamed(named);
      if (part.outline.empty()) {
        error = "unknown outline '" + named.outline + "'";
        return false;
      }
    } else {
      for (const auto& p : e) part.outline.emplace_back(p.at(0).get<float>(), p.at(1).get<float>());
    }
    ++forms;
  }
  if (json.contains("tube")) {
    part.form = ModelPart::Form::kTube;
    for (const auto& p : json.at("tube"))
      part.path.emplace_back(p.at(0).get<float>(), p.at(1).get<float>(), p.at(2).get<float>());
    // value() returns a copy here; binding it to a const reference keeps it alive to the end of
    // the block, where the error text still dumps it.
    const nlohmann::json& r = json.value("radius", nlohmann::json(0.05));
    if (r.is_number()) {
      // One number is spread over every path point, so Form can index the radii by path point in
      // either case.
      part.radii.assign(part.path.size(), r.get<float>());
    } else {
      for (const auto& v : r) part.radii.push_back(v.get<float>());
    }
    if (part.radii.size() != part.path.size()) {
      error =
          fmt::format("a tube needs one radius or one per point ({}), got {}", part.path.size(), r.dump());
      return false;
    }
    ++forms;
  }
  if (json.contains("shape")) {
    part.form = ModelPart::Form::kShape;
    std::string inner;
    nlohmann::json shape_json = json.at("shape");
    if (shape_json.is_string()) {
      // Short form: {"shape": "sphere", "dims": [x, y, z], "sides": n, "ratio": r}.
      shape_json = {{"shape", shape_json}, {"size", json.value("dims", nlohmann::json(1.0))}};
      if (json.contains("sides")) shape_json["sides"] = json.at("sides");
      if (json.contains("ratio")) shape_json["ratio"] = json.at("ratio");
    }
    std::optional<MeshDescription> shape = ReadMeshDescription(shape_json, inner);
    // Refusing a model inside a part keeps models one level deep.
    if (!shape || shape->model) {
      error = shape ? "a model part's shape cannot be a model" : inner;
      return false;
    }
    part.shape = std::make_shared<const MeshDescription>(*shape);
    ++forms;
  }
  if (forms != 1) {
    error = "a model part needs exactly one of lathe, tube, extrude or shape: " + json.dump();
    return false;
  }
  // A loop needs three corners to enclose an area, while a profile or a path needs two points.
  // With a single form read, either outline or path is empty, so the test fails the part only when
  // the filled one is short as well.
  const std::size_t least = part.form == ModelPart::Form::kExtrude ? 3 : 2;
  if (part.form != ModelPart::Form::kShape && part.outline.size() < least && part.path.size() < least) {
    error = "a model part has too few points: " + json.dump();
    return false;
  }
  // The fallbacks are the part's own initial values, so the defaults live in ModelPart alone.
  part.smooth = json.value("smooth", part.smooth);
  part.segments = json.value("segments", part.segments);
  part.closed = json.value("closed", part.closed);
  if (json.contains("lobes")) {
    part.lobes = json.at("lobes").at(0).get<int>();
    part.lobe_depth = json.at("lobes").at(1).get<float>();
  }
  part.depth = json.value("depth", part.depth);
  part.bevel = json.value("bevel", part.bevel);
  part.bevel_segments = json.value("bevelSegments", part.bevel_segments);
  part.taper = json.value("taper", part.taper);
  part.bend = json.value("bend", part.bend);
  part.twist = json.value("twist", part.twist);
  part.scale = Vec3Or(json, "scale", part.scale);
  part.rotate = Vec3Or(json, "rotate", part.rotate);
  part.at = Vec3Or(json, "at", part.at);
  part.crease = json.value("crease", part.crease);
  part.color = json.value("color", part.color);
  part.hull = json.value("hull", part.hull);
  // At least one slice, because BuildModel divides by this count.
  part.hull_pieces = std::max(json.value("hullPieces", part.hull_pieces), 1);
  // Gathers the base colour and the pattern's colours, so one loop at the end checks them all
  // against the palette.
  std::vector<int> used{part.color};
  if (json.contains("pattern")) {
    const nlohmann::json& p = json.at("pattern");
    ModelPart::Pattern pattern;
    pattern.type = p.at("type").get<std::string>();
    static const std::vector<std::string> kTypes = {"stripes", "segments", "checker", "spiral",
                                                    "dots",    "speckle",  "split"};
    if (std::find(kTypes.begin(), kTypes.end(), pattern.type) == kTypes.end()) {
      error = "unknown pattern '" + pattern.type + "'";
      return false;
    }
    pattern.colors = p.at("colors").get<std::vector<int>>();
    pattern.count = std::max(p.value("count", pattern.count), 1);
    pattern.count2 = std::max(p.value("count2", pattern.count2), 1);
    pattern.turns = p.value("turns", pattern.turns);
    pattern.at = p.value("at", pattern.at);
    pattern.amount = p.value("amount", pattern.amount);
    // Paint takes indices modulo the number of colours and reads the first and last, so the list
    // must not be empty.
    if (pattern.colors.empty()) {
      error = "a pattern needs at least one colour";
      return false;
    }
    used.insert(used.end(), pattern.colors.begin(), pattern.colors.end());
    part.pattern = pattern;
  }
  for (int c : used) {
    if (c < 0 || c >= palette) {
      error = fmt::format("colour {} is not in the palette of {}", c, palette);
      return false;
    }
  }
  return true;
}

// Picks a palette entry for one triangle from its surface coordinates: u runs round a lathe or
// tube and v along it. The whole triangle gets one colour, so a pattern's edges follow the
// triangles.
int Paint(const ModelPart::Pattern& p, glm::vec2 s, std::size_t triangle) {
  const int n = static_cast<int>(p.colors.size());
  // Wraps in both directions: with three colours, -1 gives (-1 + 3) % 3 = 2.
  auto pick = [&](long i) { return p.colors[static_cast<std::size_t>(((i % n) + n) % n)]; };
  const float u = s.x, v = s.y;
  if (p.type == "stripes") return pick(static_cast<long>(std::floor(v * p.count)));
  // Slices meet again where u wraps. With count 5 and two colours, slices 4 and 0 both take the
  // first colour and merge; a count that is a multiple of the colours avoids it.
  if (p.type == "segments") return pick(static_cast<long>(std::floor(u * p.count)));
  if (p.type == "checker")
    return pick(static_cast<long>(std::floor(u * p.count)) + static_cast<long>(std::floor(v * p.count2)));
  if (p.type == "spiral") return pick(static_cast<long>(std::floor((u + v * p.turns) * p.count)));
  if (p.type == "split") return v < p.at ? p.colors.front() : p.colors.back();
  if (p.type == "dots") {
    float row = std::floor(v * p.count2);
    // Every other row is shifted by half a cell, which staggers the dots.
    float cu = u * p.count + (static_cast<long>(row) % 2 == 0 ? 0.0f : 0.5f);
    // The offset from the cell's centre, -0.5 to 0.5 each way, so `amount` is a dot's radius in
    // cells and dots touch their neighbours at 0.5.
    glm::vec2 off(cu - std::floor(cu) - 0.5f, v * p.count2 - row - 0.5f);
    return glm::length(off) < p.amount ? p.colors.back() : p.colors.front();
  }
  // speckle: a scatter that only depends on the triangle's number, so builds repeat.
  std::uint32_t h = static_cast<std::uint32_t>(triangle) * 2654435761u;
  h ^= h >> 15;
  h *= 2246822519u;
  h ^= h >> 13;
  // The hash becomes a fraction from 0 to 0.999. With amount 0.3 the remainders 0 to 299 take the
  // last colour, roughly three triangles in ten.
  return static_cast<float>(h % 1000) / 1000.0f < p.amount ? p.colors.back() : p.colors.front();
}

// The rightmost factor acts first: the turn is about x, then y, then z, all fixed axes. Swapping
// factors changes the pose of any part turned about more than one axis.
glm::quat Rotation(glm::vec3 degrees) {
  glm::vec3 r = glm::radians(degrees);
  return glm::angleAxis(r.z, glm::vec3(0, 0, 1)) * glm::angleAxis(r.y, glm::vec3(0, 1, 0)) *
         glm::angleAxis(r.x, glm::vec3(1, 0, 0));
}

// Builds the bare form in the part's own space. A segment count of 0 or less falls back to 24 for
// a lathe and 12 for a tube.
modelling::Piece Form(const ModelPart& part) {
  using namespace modelling;
  switch (part.form) {
    case ModelPart::Form::kLathe:
      return Lathe(Smooth(part.outline, part.smooth, part.closed), part.segments > 0 ? part.segments : 24,
                   part.closed, part.lobes, part.lobe_depth);
    case ModelPart::Form::kTube: {
      std::vector<glm::vec3> path = Smooth(part.path, part.smooth, part.closed);
      // Radii follow the smoothed path by where each point falls along the original.
      std::vector<float> radii;
      const std::size_t spans = part.closed ? part.path.size() : part.path.size() - 1;
      for (std::size_t i = 0; i < path.size(); ++i) {
        // Maps the smoothed index onto the original points. Three open points at 4 steps give 9
        // points, so i = 3 lands at 3 / 8 * 2 = 0.75: a quarter of radius 0 plus three quarters of
        // radius 1. A closed path has one more span, which blends the last radius back into the
        // first.
        float t = static_cast<float>(i) /
                  static_cast<float>(std::max<std::size_t>(path.size() - (part.closed ? 0 : 1), 1)) *
                  static_cast<float>(spans);
        std::size_t a = std::min(static_cast<std::size_t>(t), part.radii.size() - 1);
        std::size_t b = part.closed ? (a + 1) % part.radii.size() : std::min(a + 1, part.radii.size() - 1);
        float f = t - static_cast<float>(a);
        radii.push_back(part.radii[a] * (1 - f) + part.radii[b] * f);
      }
      return Tube(path, radii, part.segments > 0 ? part.segments : 12, part.closed);
    }
    case ModelPart::Form::kExtrude:
      return Extrude(Smooth(part.outline, part.smooth, true), part.depth, part.bevel, part.bevel_segments);
    case ModelPart::Form::kShape:
      return FromMesh(BuildMesh(*part.shape));
  }
  return {};
}

}  // namespace

// Returns null with `error` set on failure; one bad part refuses the whole model.
std::shared_ptr<const ModelDescription> ReadModelDescription(const nlohmann::json& json, std::string& error) {
  auto model = std::make_shared<ModelDescription>();
  try {
    if (!json.is_object() || !json.contains("colors") || !json.contains("parts")) {
      error = "a model needs \"colors\" and \"parts\"";
      return nullptr;
    }
    model->colors = json.at("colors").get<std::vector<std::string>>();
    const int palette = static_cast<int>(model->colors.size());
    if (palette < 1 || palette > kMaxPaletteSize) {
      error = fmt::format("a model's palette holds 1 to {} colours, got {}", kMaxPaletteSize, palette);
      return nullptr;
    }
    for (const nlohmann::json& p : json.at("parts")) {
      ModelPart part;
      if (!ReadPart(p, palette, part, error)) return nullptr;
      model->parts.push_back(std::move(part));
    }
  } catch (const nlohmann::json::exception& e) {
    error = fmt::format("malformed model: {}", e.what());
    return nullptr;
  }
  if (model->parts.empty()) {
    error = "a model needs at least one part";
    return nullptr;
  }
  return model;
}

BuiltModel BuildModel(const ModelDescription& model, float longest_side) {
  std::vector<modelling::Piece> pieces;
  std::vector<float> creases;
  std::map<std::pair<int, int>, std::vector<glm::vec3>> hulls;
  for (const ModelPart& part : model.parts) {
    modelling::Piece piece = Form(part);
    // The deformations measure the part's height along its own y, so they must run before it is
    // scaled, turned and moved.
    modelling::Taper(piece, part.taper);
    modelling::Bend(piece, part.bend);
    modelling::Twist(piece, part.twist);
    glm::quat turn = Rotation(part.rotate);
    for (glm::vec3& p : piece.positions) p = turn * (p * part.scale) + part.at;
    // A mirroring scale turns the triangles inside out.
    if (part.scale.x * part.scale.y * part.scale.z < 0) modelling::FaceOutwards(piece);
    for (std::size_t t = 0; t < piece.colors.size(); ++t)
      piece.colors[t] = part.pattern ? Paint(*part.pattern, piece.surface[t], t) : part.color;
    // An eighth of a slice. With two slices it is 0.0625, so they cover up to 0.5625 and from
    // 0.4375, and points near the cut belong to both hulls.
    const float overlap = 0.5f / static_cast<float>(part.hull_pieces * 4);
    for (int k = 0; k < part.hull_pieces; ++k) {
      float low = static_cast<float>(k) / static_cast<float>(part.hull_pieces) - overlap;
      float high = static_cast<float>(k + 1) / static_cast<float>(part.hull_pieces) + overlap;
      // Parts with the same hull number pool their points slice by slice. The ordered map later
      // yields hulls by number, then slice.
      std::vector<glm::vec3>& into = hulls[{part.hull, k}];
      for (std::size_t i = 0; i < piece.positions.size(); ++i) {
        // `along` was recorded when the form was built, so bending or turning the part does not
        // move its cuts.
        if (piece.along[i] >= low && piece.along[i] <= high) into.push_back(piece.positions[i]);
      }
    }
    pieces.push_back(std::move(piece));
    creases.push_back(part.crease);
  }
  BuiltModel built;
  built.mesh = modelling::Finish(pieces, creases, static_cast<int>(model.colors.size()));
  // Centred on its box, the longest side as asked.
  glm::vec3 low = built.mesh.boundsMin(), high = built.mesh.boundsMax();
  glm::vec3 centre = (low + high) / 2.0f;
  float longest = std::max({high.x - low.x, high.y - low.y, high.z - low.z});
  // A mesh with no extent keeps its scale rather than dividing by zero. A box of 2 x 4 x 1 with
  // longest_side 1 gets k = 0.25 and becomes 0.5 x 1 x 0.25. The factor is the same on each axis,
  // so the normals stay right.
  float k = longest > 0 ? longest_side / longest : 1.0f;
  for (glm::vec3& p : built.mesh.positions) p = (p - centre) * k;
  for (auto& [number, points] : hulls) {
    // Fewer than four points cannot enclose a volume, so such a hull is dropped.
    if (points.size() < 4) continue;
    for (glm::vec3& p : points) p = (p - centre) * k;
    built.hulls.push_back(std::move(points));
  }
  return built;
}

}  // namespace engine
