/*
 * Expands a description of families and colours into a numbered list of kinds, and builds the JSON
 * object template for one of them. The first step validates the description and reports problems
 * through an error string and an empty list. The second step relies on that: it indexes the
 * description without checking, so it should be given a description that passed and a kind made
 * from it.
 */
#include "tools/elements/element_kinds.h"

#include <set>
#include <utility>

namespace glint_tools {

namespace {

// The mesh's full extents: "size" is a number or [x, y, z].
nlohmann::json Extents(const nlohmann::json& mesh) {
  const nlohmann::json& size = mesh.at("size");
  if (size.is_number()) return {size, size, size};
  return size;
}

nlohmann::json Collider(const nlohmann::json& description, const nlohmann::json& family) {
  nlohmann::json size = Extents(family.at("mesh"));
  // A copy, because the fields for the chosen collider are added to it and the shared surface
  // settings must stay as they are.
  nlohmann::json fields = description.at("surface");
  std::string kind = family.at("collider");
  if (family.value("rolls", false)) fields["rollingFriction"] = description.at("rolling");
  if (kind == "box") {
    fields["size"] = size;
    return {{"type", "BoxCollider"}, {"fields", fields}};
  }
  if (kind == "sphere") {
    // Sizes are full extents, so the radius is half of x: size 1 gives 0.5. The y and z extents
    // are not used for a sphere.
    fields["radius"] = size[0].get<double>() / 2;
    return {{"type", "SphereCollider"}, {"fields", fields}};
  }
  if (kind == "capsule") {
    fields["radius"] = size[0].get<double>() / 2;
    // The height is the full y extent, while the radius again comes from x alone.
    fields["height"] = size[1];
    fields["direction"] = "y";
    return {{"type", "CapsuleCollider"}, {"fields", fields}};
  }
  // The hull of the object's own mesh, kept to a few corners so piles stay cheap.
  fields["maxPoints"] = 12;
  return {{"type", "MeshCollider"}, {"fields", fields}};
}

}  // namespace

std::vector<ElementKind> ElementKinds(const nlohmann::json& description, std::string& error) {
  if (!description.is_object() || !description.contains("families") || !description.contains("colors")) {
    error = "expected an object with \"families\" and \"colors\"";
    return {};
  }
  const nlohmann::json& families = description["families"];
  const nlohmann::json& colors = description["colors"];
  if (!families.is_array() || !colors.is_array() || families.empty() || colors.empty()) {
    error = "\"families\" and \"colors\" must be non-empty arrays";
    return {};
  }
  // Checked up front because the template step reads these keys from a const object, where
  // indexing a missing key is undefined behaviour in nlohmann::json.
  for (const char* key : {"body", "surface", "rolling", "outline", "material"}) {
    if (!description.contains(key)) {
      error = std::string("missing \"") + key + "\"";
      return {};
    }
  }
  std::set<std::string> names;
  for (const nlohmann::json& family : families) {
    if (!family.contains("name") || !family.contains("mesh") || !family.contains("collider") ||
        !family["mesh"].contains("size")) {
      error = "each family needs a name, a mesh with a size and a collider: " + family.dump();
      return {};
    }
    std::string collider = family["collider"];
    if (collider != "box" && collider != "sphere" && collider != "capsule" && collider != "hull") {
      error =
          "family " + family["name"].get<std::string>() + ": collider must be box, sphere, capsule or hull";
      return {};
    }
    // Names have to be unique because a template's name is made from the family and colour names.
    if (!names.insert(family["name"].get<std::string>()).second) {
      error = "family " + family["name"].get<std::string>() + " is listed twice";
      return {};
    }
  }
  const int family_count = static_cast<int>(families.size());
  const int color_count = static_cast<int>(colors.size());
  std::vector<ElementKind> kinds;
  std::set<std::pair<int, int>> seen;
  for (int k = 0; k < family_count * color_count; ++k) {
    int family = k % family_count;
    int round = k / family_count;
    // Families change fastest, and each full round moves the colours on by one. With 3 families
    // and 3 colours, k = 4 is family 1 in round 1 and gets colour 2, numbered 5. For one family
    // the rounds cover color_count consecutive values, so it meets each colour once. Numbers start
    // at 1, while the family and colour indices start at 0.
    ElementKind kind{k + 1, family, (family + round) % color_count};
    if (!seen.insert({kind.family, kind.color}).second) {
      error = "two kinds would look alike; use at least as many families as colours";
      return {};
    }
    kinds.push_back(kind);
  }
  return kinds;
}

nlohmann::json ElementTemplate(const nlohmann::json& description, const ElementKind& kind) {
  const nlohmann::json& family = description["families"][kind.family];
  const nlohmann::json& color = description["colors"][kind.color];
  // Copied so that the kind's own colour can be set without touching the shared material.
  nlohmann::json material = description["material"];
  material["color"] = color.at("color");
  // Present in the template but switched off, so its settings are in place when something enables
  // it.
  nlohmann::json outline = {{"type", "Outline"}, {"enabled", false}, {"fields", description["outline"]}};
  // The braces matter: nlohmann::json turns a list into an object when every element is a pair
  // starting with a string, and into an array otherwise. Each component is such a list of pairs,
  // while "components" holds objects and stays an array. The name joins both parts, for example
  // "cube_red".
  return {
      {"name", family["name"].get<std::string>() + "_" + color.at("name").get<std::string>()},
      {"components",
       {{{"type", "MeshFilter"}, {"fields", {{"mesh", family["mesh"]}}}},
        {{"type", "MeshRenderer"}, {"fields", {{"material", material}}}},
        Collider(description, family),
        {{"type", "RigidBody"}, {"fields", description["body"]}},
        outline}},
  };
}

}  // namespace glint_tools
