/*
 * Reads mesh descriptions from JSON, writes them back and builds the geometry they describe.
 * ReadMeshDescription checks the input and reports through an error string, which
 * ParseMeshDescription logs. BuildMesh maps the shape name to a generator, and SharedMesh puts a
 * cache in front of it so that equal descriptions share one mesh. Both caches here hold weak
 * pointers, so they never keep a model or mesh alive, and they are plain static maps without a
 * lock, so calls must not overlap between threads.
 */
#include "engine/render/mesh_description.h"

#include <algorithm>
#include <array>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/model_description.h"

namespace engine {

namespace {

// A name added here passes validation, but BuildMesh also needs a branch for it, or it logs an
// error and builds a box.
constexpr std::array<std::string_view, 15> kShapes = {
    "box",     "rounded_box", "sphere",     "capsule",     "cylinder",    "cone",  "torus", "prism",
    "pyramid", "bipyramid",   "octahedron", "tetrahedron", "icosahedron", "plane", "model"};
constexpr std::array<std::string_view, 6> kOutlines = {"polygon", "star", "heart", "cross", "moon", "drop"};

template <std::size_t N>
bool Known(const std::array<std::string_view, N>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// A negative ratio means none was given, so zero is a real value and is passed on.
float RatioOr(const MeshDescription& d, float fallback) { return d.ratio < 0 ? fallback : d.ratio; }

// Sides and ratio left unset take defaults that depend on the outline: a star gets 5 points and
// 0.5, a polygon 6 sides. Any other name ends up as a polygon, so callers check the name first
// where that matters.
std::vector<glm::vec2> OutlineOf(const MeshDescription& d) {
  if (d.outline == "star") return shapes::Star(d.sides > 0 ? d.sides : 5, RatioOr(d, 0.5f));
  if (d.outline == "heart") return shapes::Heart();
  if (d.outline == "cross") return shapes::Cross(RatioOr(d, 0.38f));
  if (d.outline == "moon") return shapes::Moon();
  if (d.outline == "drop") return shapes::Drop();
  return shapes::RegularPolygon(d.sides > 0 ? d.sides : 6);
}

// Every element of a kind reads the same model: read it once while anything holds it.
std::shared_ptr<const ModelDescription> ReadModelOnce(const std::string& text, const nlohmann::json& json,
                                                      std::string& error) {
  // The lookup inserts an empty entry for new text, which is why a failed read erases it again.
  // Failures are not remembered, so the same bad text is read and reported anew each time.
  static std::map<std::string, std::weak_ptr<const ModelDescription>> cache;
  if (auto live = cache[text].lock()) return live;
  std::shared_ptr<const ModelDescription> model = ReadModelDescription(json, error);
  if (model) {
    cache[text] = model;
  } else {
    cache.erase(text);
  }
  return model;
}

}  // namespace

// On failure returns nullopt with the reason in error. Missing keys keep the defaults of
// MeshDescription; a key of the wrong type throws inside the try block and becomes an error too.
std::optional<MeshDescription> ReadMeshDescription(const nlohmann::json& json, std::string& error) {
  if (!json.is_object()) {
    error = "a mesh description must be an object, got " + json.dump();
    return std::nullopt;
  }
  MeshDescription d;
  try {
    d.shape = json.value("shape", d.shape);
    d.outline = json.value("outline", d.outline);
    d.sides = json.value("sides", d.sides);
    d.ratio = json.value("ratio", d.ratio);
    if (json.contains("size")) {
      const nlohmann::json& size = json.at("size");
      // A single number sets all three axes: 2 gives [2, 2, 2].
      if (size.is_number()) {
        d.size = glm::vec3(size.get<float>());
      } else if (size.is_array() && size.size() == 3) {
        d.size = {size[0].get<float>(), size[1].get<float>(), size[2].get<float>()};
      } else {
        error = "mesh size must be a number or [x, y, z], got " + size.dump();
        return std::nullopt;
      }
    }
  } catch (const nlohmann::json::exception& e) {
    error = fmt::format("malformed mesh description {}: {}", json.dump(), e.what());
    return std::nullopt;
  }
  if (!Known(kShapes, d.shape)) {
    error = fmt::format("unknown mesh shape '{}'", d.shape);
    return std::nullopt;
  }
  if (d.shape == "model") {
    if (!json.contains("model")) {
      error = "a model mesh needs \"model\"";
      return std::nullopt;
    }
    // The dumped text serves as the key for ReadModelOnce and SharedMesh, and ToJson parses it
    // back. Object keys are dumped in sorted order, so their order in the source makes no
    // difference.
    d.model_text = json.at("model").dump();
    d.model = ReadModelOnce(d.model_text, json.at("model"), error);
    if (!d.model) return std::nullopt;
  }
  if (!Known(kOutlines, d.outline)) {
    error = fmt::format("unknown mesh outline '{}'", d.outline);
    return std::nullopt;
  }
  // Height alone may be zero, which allows flat shapes; x and z must be above zero.
  if (d.size.x <= 0 || d.size.y < 0 || d.size.z <= 0) {
    error = fmt::format("mesh size must be positive, got [{}, {}, {}]", d.size.x, d.size.y, d.size.z);
    return std::nullopt;
  }
  return d;
}

std::optional<MeshDescription> ParseMeshDescription(const nlohmann::json& json, std::string_view where) {
  std::string error;
  std::optional<MeshDescription> d = ReadMeshDescription(json, error);
  if (!d) Log::Error("{}: {}", where, error);
  return d;
}

// Leaves out sides and ratio when unset, and the outline for shapes that do not use it. SharedMesh
// uses this text as its key, so a new field that changes the geometry has to be written here, or
// different meshes would share one entry.
nlohmann::json ToJson(const MeshDescription& d) {
  nlohmann::json json = {{"shape", d.shape}, {"size", {d.size.x, d.size.y, d.size.z}}};
  if (d.shape == "prism" || d.shape == "pyramid" || d.shape == "bipyramid") json["outline"] = d.outline;
  if (d.sides > 0) json["sides"] = d.sides;
  if (d.ratio >= 0) json["ratio"] = d.ratio;
  if (d.model) json["model"] = nlohmann::json::parse(d.model_text);
  return json;
}

Mesh BuildMesh(const MeshDescription& d) {
  // Fewer than 3 sides cannot close a ring, so such counts fall back to 24; capsule and torus use
  // their own defaults of 20 and 28.
  int round = d.sides >= 3 ? d.sides : 24;
  Mesh mesh;
  if (d.shape == "model" && d.model) {
    // A model is scaled by one number, the largest axis: size [1, 3, 2] passes 3.
    mesh = BuildModel(*d.model, std::max({d.size.x, d.size.y, d.size.z})).mesh;
  } else if (d.shape == "rounded_box") {
    mesh = shapes::RoundedBox(d.size, RatioOr(d, 0.35f));
  } else if (d.shape == "sphere") {
    // The second count follows the first but stays at 6 or more: 24 gives 14, while 4 would give 4
    // and is raised to 6.
    mesh = shapes::Sphere(d.size, round, std::max(round / 2 + 2, 6));
  } else if (d.shape == "capsule") {
    mesh = shapes::Capsule(d.size, d.sides >= 3 ? d.sides : 20);
  } else if (d.shape == "cylinder") {
    mesh = shapes::Cylinder(d.size, round);
  } else if (d.shape == "cone") {
    mesh = shapes::Cone(d.size, RatioOr(d, 0.0f), round);
  } else if (d.shape == "torus") {
    mesh = shapes::Torus(d.size, RatioOr(d, 0.3f), d.sides >= 3 ? d.sides : 28);
  } else if (d.shape == "prism") {
    mesh = shapes::Prism(OutlineOf(d), d.size);
  } else if (d.shape == "pyramid") {
    // A plain pyramid gets a square base, not the six sides OutlineOf would give an unset polygon.
    mesh = shapes::Pyramid(d.outline == "polygon" && d.sides <= 0 ? shapes::RegularPolygon(4) : OutlineOf(d),
                           d.size);
  } else if (d.shape == "bipyramid") {
    mesh = shapes::Bipyramid(OutlineOf(d), d.size);
  } else if (d.shape == "octahedron") {
    mesh = shapes::Bipyramid(shapes::RegularPolygon(4), d.size);
    mesh.name = "octahedron";
  } else if (d.shape == "tetrahedron") {
    mesh = shapes::Tetrahedron(d.size);
  } else if (d.shape == "icosahedron") {
    mesh = shapes::Icosahedron(d.size);
  } else if (d.shape == "plane") {
    mesh = shapes::Plane(d.size);
  } else {
    if (d.shape != "box") Log::Error("mesh shape '{}' is unknown; building a box", d.shape);
    mesh = shapes::Box(d.size);
  }
  return mesh;
}

// Returns an empty list for an unknown name, where OutlineOf alone would give a polygon.
std::vector<glm::vec2> OutlineNamed(const MeshDescription& description) {
  if (!Known(kOutlines, description.outline)) return {};
  return OutlineOf(description);
}

std::shared_ptr<Mesh> SharedMesh(const MeshDescription& description) {
  // Keyed by the description's text; a mesh lives as long as something uses it.
  static std::map<std::string, std::weak_ptr<Mesh>> cache;
  // Model keys use the stored text directly, which spares the parse in ToJson. They start with
  // "model" and the others with a brace, so the two kinds cannot collide.
  std::string key = description.model
                        ? fmt::format("model {} {} {} {}", description.size.x, description.size.y,
                                      description.size.z, description.model_text)
                        : ToJson(description).dump();
  if (std::shared_ptr<Mesh> live = cache[key].lock()) return live;
  // Every holder gets the same mutable mesh, so a change made through one shows for all of them.
  auto mesh = std::make_shared<Mesh>(BuildMesh(description));
  cache[key] = mesh;
  return mesh;
}

}  // namespace engine
