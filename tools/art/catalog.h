#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace tools::art {

// One picture to generate, with its description fully expanded: variables substituted, recipes
// inlined, one entry per item of a "for" list.
struct SpriteDescription {
  std::string path;    // resource path without extension
  std::string about;   // one line for the list in tools/art/README.md
  std::string origin;  // "common.json: sprites[3]" for messages
  int width = 0;
  int height = 0;
  std::optional<glm::vec4> border;  // 9-slice: left, bottom, right, top
  std::optional<glm::vec2> pivot;
  bool texture = false;  // a plain texture (backgrounds): written without a sprite sidecar
  nlohmann::json layers = nlohmann::json::array();
};

struct FontFile {
  std::string file;
  int face = 0;
};

// Everything the art manifest describes: fonts and the sprites of every family file.
struct Catalog {
  std::map<std::string, FontFile> fonts;
  std::vector<SpriteDescription> sprites;
  // One line per problem, each naming the file and the place; the sprites that had no problem
  // are still listed.
  std::vector<std::string> errors;
};

// Reads `manifest` (art.json) and the family files it lists, which sit next to it.
Catalog LoadCatalog(const std::string& manifest);
// Expands one family already parsed; `file` names it in messages. Appends to `catalog`.
void ExpandFamily(const nlohmann::json& family, const std::string& file, Catalog& catalog);

}  // namespace tools::art
