#include "tools/elements/element_kinds.h"

#include <LinearMath/btConvexHull.h>

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <set>

#include "engine/physics/hull_points.h"

namespace glint_tools {

namespace {

constexpr int kSwatch = 4;

nlohmann::json Points(const std::vector<glm::vec3>& points) {
  nlohmann::json out = nlohmann::json::array();
  // Three decimals: a millimetre of a unit-sized thing, and short templates.
  auto round = [](float v) { return std::round(v * 1000.0f) / 1000.0f; };
  for (const glm::vec3& p : points) out.push_back({round(p.x), round(p.y), round(p.z)});
  return out;
}

// A hull at least this thick along its thinnest side: a pile presses thinner ones through the
// floor. The mesh keeps its shape; the collider of a leaf or a coin is a little thicker.
constexpr float kLeastThickness = 0.12f;

// The corners the collider keeps: cut down, thickened, rounded as the template writes them and
// cut down again, so the count listed is the count in use.
std::vector<glm::vec3> ColliderHull(const std::vector<glm::vec3>& points, int max_points) {
  std::vector<glm::vec3> hull = engine::ReduceToHull(points, max_points);
  glm::vec3 low(1e9f), high(-1e9f);
  for (const glm::vec3& p : hull) low = glm::min(low, p), high = glm::max(high, p);
  glm::vec3 size = high - low, centre = (low + high) / 2.0f;
  int thin = size.x <= size.y && size.x <= size.z ? 0 : size.y <= size.z ? 1 : 2;
  if (size[thin] > 1e-6f && size[thin] < kLeastThickness) {
    for (glm::vec3& p : hull)
      p[thin] = centre[thin] + (p[thin] - centre[thin]) * kLeastThickness / size[thin];
  }
  for (glm::vec3& p : hull) p = glm::round(p * 1000.0f) / 1000.0f;
  return engine::ReduceToHull(hull, max_points);
}

// How far the points stick out of the hull over its corners: the distance outside its faces
// that all but 2 % of them stay within, or three quarters of the farthest one's (a tip).
float Gap(const std::vector<glm::vec3>& corners, const std::vector<glm::vec3>& points) {
  std::vector<btVector3> input;
  for (const glm::vec3& c : corners) input.emplace_back(c.x, c.y, c.z);
  HullDesc desc(QF_TRIANGLES, static_cast<unsigned>(input.size()), input.data());
  HullLibrary library;
  HullResult result;
  if (library.CreateConvexHull(desc, result) != QE_OK) return 1e9f;
  glm::vec3 centre(0.0f);
  for (const glm::vec3& c : corners) centre += c / static_cast<float>(corners.size());
  std::vector<std::pair<glm::vec3, glm::vec3>> planes;
  for (unsigned t = 0; t + 2 < result.mNumIndices; t += 3) {
    auto at = [&](unsigned i) {
      const btVector3& v = result.m_OutputVertices[result.m_Indices[t + i]];
      return glm::vec3(v.x(), v.y(), v.z());
    };
    glm::vec3 a = at(0), n = glm::cross(at(1) - a, at(2) - a);
    if (glm::length(n) < 1e-9f) continue;
    n = glm::normalize(n);
    planes.push_back({a, glm::dot(a - centre, n) < 0 ? -n : n});
  }
  library.ReleaseResult(result);
  std::vector<float> gaps;
  for (const glm::vec3& p : points) {
    float worst = 0;
    for (const auto& [a, n] : planes) worst = std::max(worst, glm::dot(p - a, n));
    gaps.push_back(worst);
  }
  std::sort(gaps.begin(), gaps.end());
  return gaps.empty() ? 0.0f : std::max(gaps[gaps.size() * 98 / 100], gaps.back() * 0.75f);
}

// The fewest corners (from `least` up to `most`) whose hull holds the points to within
// `tolerance`: a box needs eight, a ball many more, and every corner costs in a crowded pile.
std::vector<glm::vec3> FewestCorners(const std::vector<glm::vec3>& points, int least, int most,
                                     float tolerance) {
  std::vector<glm::vec3> hull;
  for (int n = least; n <= most; n += 2) {
    hull = ColliderHull(points, n);
    if (Gap(hull, points) <= tolerance) break;
  }
  return hull;
}

unsigned ParseHex(const std::string& hex) {
  return static_cast<unsigned>(std::stoul(hex.substr(1), nullptr, 16));
}

}  // namespace

std::vector<ElementKind> ElementKinds(const nlohmann::json& description, std::string& error) {
  if (!description.is_object() || !description.contains("kinds") || !description["kinds"].is_array()) {
    error = "expected an object with a \"kinds\" array";
    return {};
  }
  for (const char* key : {"body", "surface", "rolling", "outline", "material", "leastPoints", "maxPoints",
                          "piecePoints", "hullTolerance"}) {
    if (!description.contains(key)) {
      error = std::string("missing \"") + key + "\"";
      return {};
    }
  }
  std::vector<ElementKind> kinds;
  std::set<std::string> names;
  for (const nlohmann::json& entry : description["kinds"]) {
    ElementKind kind;
    kind.number = static_cast<int>(kinds.size()) + 1;
    if (!entry.is_object() || !entry.contains("en") || !entry.contains("cn") || !entry.contains("model")) {
      error = "kind " + std::to_string(kind.number) + " needs \"en\", \"cn\" and \"model\"";
      return {};
    }
    kind.name_en = entry["en"].get<std::string>();
    kind.name_cn = entry["cn"].get<std::string>();
    kind.size = entry.value("size", kind.size);
    kind.sphere = entry.value("collider", std::string()) == "sphere";
    kind.model = entry["model"];
    std::string why;
    if (!engine::ReadModelDescription(kind.model, why)) {
      error = "kind " + std::to_string(kind.number) + " (" + kind.name_en + "): " + why;
      return {};
    }
    for (const nlohmann::json& c : kind.model["colors"]) {
      std::string hex = c.get<std::string>();
      if (hex.size() != 7 || hex[0] != '#' ||
          hex.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos) {
        error = "kind " + kind.name_en + ": colour " + hex + " is not #RRGGBB";
        return {};
      }
    }
    if (!names.insert(kind.name_en).second) {
      error = "kind " + kind.name_en + " is listed twice";
      return {};
    }
    kinds.push_back(std::move(kind));
  }
  return kinds;
}

ElementOutput BuildElement(const nlohmann::json& description, const ElementKind& kind) {
  std::string error;
  std::shared_ptr<const engine::ModelDescription> model = engine::ReadModelDescription(kind.model, error);
  engine::BuiltModel built = engine::BuildModel(*model, kind.size);
  const std::string number = std::to_string(kind.number);

  nlohmann::json collider = description["surface"];
  // Every kind resists rolling a little: a pile of rings, wheels and balls comes to rest.
  collider["rollingFriction"] = description["rolling"];
  int corners = 0;
  nlohmann::json collider_component;
  const float tolerance = description["hullTolerance"].get<float>() * kind.size;
  if (kind.sphere) {
    // A ball is best a ball: any hull of a few corners would roll like a die.
    glm::vec3 size = built.mesh.boundsMax() - built.mesh.boundsMin();
    collider["radius"] = std::round(std::min(size.x, size.z) * 500.0f) / 1000.0f;
    corners = 0;
    collider_component = {{"type", "SphereCollider"}, {"fields", collider}};
  } else if (built.hulls.size() == 1) {
    std::vector<glm::vec3> hull = FewestCorners(built.hulls[0], description["leastPoints"].get<int>(),
                                                description["maxPoints"].get<int>(), tolerance);
    corners = static_cast<int>(hull.size());
    collider["maxPoints"] = description["maxPoints"];
    collider["points"] = Points(hull);
    collider_component = {{"type", "MeshCollider"}, {"fields", collider}};
  } else {
    nlohmann::json hulls = nlohmann::json::array();
    for (const auto& points : built.hulls) {
      std::vector<glm::vec3> hull = FewestCorners(points, description["leastPoints"].get<int>(),
                                                  description["piecePoints"].get<int>(), tolerance);
      corners += static_cast<int>(hull.size());
      hulls.push_back(Points(hull));
    }
    collider["maxPoints"] = description["piecePoints"];
    collider["hulls"] = hulls;
    collider_component = {{"type", "HullsCollider"}, {"fields", collider}};
  }

  nlohmann::json material = description["material"];
  material["color"] = "#FFFFFF";
  material["texture"] = "element/" + number + "_colors";
  nlohmann::json mesh = {{"shape", "model"}, {"size", kind.size}, {"model", kind.model}};
  nlohmann::json outline = {{"type", "Outline"}, {"enabled", false}, {"fields", description["outline"]}};

  ElementOutput out;
  out.element_template = {
      {"name", kind.name_en},
      {"components",
       {{{"type", "MeshFilter"}, {"fields", {{"mesh", mesh}}}},
        {{"type", "MeshRenderer"}, {"fields", {{"material", material}}}},
        collider_component,
        {{"type", "RigidBody"}, {"fields", description["body"]}},
        outline}},
  };

  const auto& colors = kind.model["colors"];
  out.palette.width = kSwatch * static_cast<int>(colors.size());
  out.palette.height = kSwatch;
  out.palette.pixels.resize(static_cast<std::size_t>(out.palette.width * out.palette.height) * 4);
  for (int x = 0; x < out.palette.width; ++x) {
    unsigned rgb = ParseHex(colors[static_cast<std::size_t>(x / kSwatch)].get<std::string>());
    for (int y = 0; y < kSwatch; ++y) {
      std::size_t at = (static_cast<std::size_t>(y) * out.palette.width + x) * 4;
      out.palette.pixels[at] = static_cast<std::uint8_t>(rgb >> 16);
      out.palette.pixels[at + 1] = static_cast<std::uint8_t>(rgb >> 8);
      out.palette.pixels[at + 2] = static_cast<std::uint8_t>(rgb);
      out.palette.pixels[at + 3] = 255;
    }
  }
  out.listing = {{"uuid", kind.number},     {"name_cn", kind.name_cn},
                 {"name_en", kind.name_en}, {"triangles", built.mesh.indices.size() / 3},
                 {"hull_points", corners},  {"parts", model->parts.size()}};
  return out;
}

}  // namespace glint_tools
