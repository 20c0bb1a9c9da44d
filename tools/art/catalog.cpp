/*
 * Turns the art manifest and its family files into a flat list of sprite descriptions with
 * variables and recipes already resolved. LoadCatalog reads the manifest, collects fonts and
 * passes each family to ExpandFamily, which expands entry by entry. Helpers throw on the first
 * fault they meet, and ExpandFamily turns that into a message naming file, entry and path before
 * moving on. Sprites and errors gather in the same Catalog, so callers must look at the errors
 * even when sprites are present.
 */
#include "tools/art/catalog.h"

#include <filesystem>
#include <fstream>
#include <set>

#include "tools/common/json_vars.h"

namespace tools::art {

namespace {

using nlohmann::json;

using ExpandError = VarError;

// Appends the resolved layers to out in painting order. An entry with "use" is replaced by the
// layers of its recipe, which may use further recipes in turn.
void ExpandLayers(const json& layers, const Vars& vars, const json& recipes, json& out, int depth) {
  // The sprite's own list is depth 0, so recipes may nest 8 deep. A recipe that uses itself
  // reaches depth 9 and is reported instead of recursing without end.
  if (depth > 8) throw ExpandError("recipes use each other in a loop");
  if (!layers.is_array()) throw ExpandError("\"layers\" must be a list");
  for (std::size_t i = 0; i < layers.size(); ++i) {
    const json& entry = layers[i];
    if (entry.is_object() && entry.contains("use")) {
      // A "use" that is not a string becomes an empty name and is reported as an unknown recipe.
      const std::string name = entry["use"].is_string() ? entry["use"].get<std::string>() : "";
      if (!recipes.contains(name)) {
        throw ExpandError("layers[" + std::to_string(i) + "]: unknown recipe '" + name + "'");
      }
      // Variables given beside "use" override the outer ones for this recipe only. With an outer
      // "pad" of 3 and {"pad": 2} here, "$pad" inside the recipe becomes 2.
      const Vars inner = MergedVars(vars, entry.value("vars", json()), vars);
      ExpandLayers(recipes[name], inner, recipes, out, depth + 1);
      continue;
    }
    try {
      out.push_back(Substitute(entry, vars));
    } catch (const ExpandError& e) {
      // The index counts within the list being expanded. For a fault inside a recipe that is the
      // recipe's own list, because the recursive call above lies outside this try block.
      throw ExpandError("layers[" + std::to_string(i) + "]: " + e.what());
    }
  }
}

int PositiveInt(const json& value, const char* what) {
  // The range is tested on the double, before the cast, so a huge number cannot overflow the int.
  if (!value.is_number() || value.get<double>() < 1 || value.get<double>() > 8192) {
    throw ExpandError(std::string(what) + " must be a whole number from 1 to 8192");
  }
  return static_cast<int>(value.get<double>());
}

// Builds one sprite from one set of variables. The first fault throws and abandons the sprite, so
// it yields a single error and no half-filled description.
SpriteDescription ExpandSprite(const json& entry, const Vars& vars, const json& recipes) {
  // Unlisted keys are refused so that a misspelt one is reported rather than ignored. "vars" and
  // "for" are handled by the caller, and "comment" is accepted without being read.
  static const std::set<std::string> known{"path", "about",  "size", "border", "pivot",  "texture",
                                           "vars", "layers", "use",  "for",    "comment"};
  for (auto it = entry.begin(); it != entry.end(); ++it) {
    if (!known.contains(it.key())) throw ExpandError("unknown key '" + it.key() + "'");
  }
  SpriteDescription sprite;
  // A missing path becomes null and fails the string test below. With n = 2, "dots/{n}" becomes
  // "dots/2".
  const json path = Substitute(entry.value("path", json()), vars);
  if (!path.is_string() || path.get<std::string>().empty()) throw ExpandError("\"path\" is missing");
  sprite.path = path.get<std::string>();
  // Tested after substitution, so text that came from a variable is covered too. Any ".." is
  // refused, even in the middle of a name.
  if (sprite.path.find("..") != std::string::npos || sprite.path.front() == '/') {
    throw ExpandError("\"path\" must stay inside the asset root: " + sprite.path);
  }
  // A value that is not text throws a json exception here, which ExpandFamily reports like its
  // other errors.
  sprite.about = Substitute(entry.value("about", json("")), vars).get<std::string>();
  const json size = Substitute(entry.value("size", json()), vars);
  if (!size.is_array() || size.size() != 2) throw ExpandError("\"size\" must be [width, height]");
  sprite.width = PositiveInt(size[0], "width");
  sprite.height = PositiveInt(size[1], "height");
  if (entry.contains("border")) {
    const json b = Substitute(entry["border"], vars);
    if (!b.is_array() || b.size() != 4) throw ExpandError("\"border\" must be [left, bottom, right, top]");
    for (const json& v : b) {
      if (!v.is_number()) throw ExpandError("\"border\" values must be numbers");
    }
    sprite.border = glm::vec4(b[0].get<float>(), b[1].get<float>(), b[2].get<float>(), b[3].get<float>());
  }
  if (entry.contains("pivot")) {
    const json p = Substitute(entry["pivot"], vars);
    if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) {
      throw ExpandError("\"pivot\" must be [x, y]");
    }
    sprite.pivot = glm::vec2(p[0].get<float>(), p[1].get<float>());
  }
  // Read without substitution, so it has to be a literal true or false.
  sprite.texture = entry.value("texture", false);
  // A sprite-level "use" is rewritten as a list with one recipe entry, so both forms take the same
  // path below. It wins over "layers" when both are given.
  json layers =
      entry.contains("use") ? json::array({json{{"use", entry["use"]}}}) : entry.value("layers", json());
  if (layers.is_null()) throw ExpandError("neither \"layers\" nor \"use\" is given");
  ExpandLayers(layers, vars, recipes, sprite.layers, 0);
  return sprite;
}

}  // namespace

// Adds to the catalog without clearing it, so several families can be collected in turn. Faults
// end up in catalog.errors, each with the file name in front.
void ExpandFamily(const json& family, const std::string& file, Catalog& catalog) {
  if (!family.is_object() || !family.contains("sprites") || !family["sprites"].is_array()) {
    catalog.errors.push_back(file + ": expected an object with a \"sprites\" list");
    return;
  }
  Vars vars;
  try {
    vars = MergedVars({}, family.value("vars", json()), {});
  } catch (const ExpandError& e) {
    // The sprites inherit these variables, so the whole family is given up with one error instead
    // of one for each sprite.
    catalog.errors.push_back(file + ": vars: " + e.what());
    return;
  }
  const json recipes = family.value("recipes", json::object());
  const json& sprites = family["sprites"];
  for (std::size_t i = 0; i < sprites.size(); ++i) {
    const std::string where = file + ": sprites[" + std::to_string(i) + "]";
    const json& entry = sprites[i];
    if (!entry.is_object()) {
      catalog.errors.push_back(where + ": expected an object");
      continue;
    }
    // The label is the path as written, such as "dots/{n}", because expansion may fail before the
    // final path is known. The type is tested first, since value() would throw on a path that is
    // not a string, and this line is outside the try block.
    const std::string label = entry.value("path", json("")).is_string() ? entry.value("path", "") : "";
    try {
      // Variables are layered from family to sprite to "for" item, with the later ones winning.
      const Vars spriteVars = MergedVars(vars, entry.value("vars", json()), vars);
      // Without "for", a list holding one empty set makes the loop below run exactly once.
      const json items = Substitute(entry.value("for", json::array({json::object()})), spriteVars);
      if (!items.is_array()) throw ExpandError("\"for\" must be a list of variable sets");
      for (std::size_t k = 0; k < items.size(); ++k) {
        const std::string item = entry.contains("for") ? " for[" + std::to_string(k) + "]" : "";
        // Each item has its own try block, so one bad item does not drop its siblings.
        try {
          SpriteDescription sprite =
              ExpandSprite(entry, MergedVars(spriteVars, items[k], spriteVars), recipes);
          // Gives, for example, "f.json: sprites[0] for[1] (dots/2)". Later messages about the
          // sprite start with this text.
          sprite.origin = where + item + " (" + sprite.path + ")";
          catalog.sprites.push_back(std::move(sprite));
        } catch (const ExpandError& e) {
          catalog.errors.push_back(where + item + " (" + label + "): " + e.what());
        } catch (const json::exception& e) {
          // Catches wrong value types met by value() and get(), which throw the library's own
          // exceptions.
          catalog.errors.push_back(where + item + " (" + label + "): " + e.what());
        }
      }
    } catch (const ExpandError& e) {
      catalog.errors.push_back(where + " (" + label + "): " + e.what());
    } catch (const json::exception& e) {
      catalog.errors.push_back(where + " (" + label + "): " + e.what());
    }
  }
}

Catalog LoadCatalog(const std::string& manifest) {
  Catalog catalog;
  // Records why a file could not be read and returns false, so that the caller can skip it and
  // carry on with the others.
  auto read = [&](const std::string& file, json& out) {
    std::ifstream in(file);
    if (!in) {
      catalog.errors.push_back(file + ": cannot open");
      return false;
    }
    try {
      out = json::parse(in);
    } catch (const json::parse_error& e) {
      catalog.errors.push_back(file + ": not valid JSON: " + e.what());
      return false;
    }
    return true;
  };
  json root;
  // Nothing else can be found without the manifest, so its error is the only content of the
  // result.
  if (!read(manifest, root)) return catalog;
  // Family names are relative to the manifest's folder. Font file names are stored as written.
  const std::filesystem::path folder = std::filesystem::path(manifest).parent_path();
  const json fonts = root.value("fonts", json::object());
  for (auto& [name, font] : fonts.items()) {
    if (!font.is_object() || !font.contains("file") || !font["file"].is_string()) {
      catalog.errors.push_back(manifest + ": fonts." + name + ": expected {\"file\": ..., \"face\": n}");
      continue;
    }
    catalog.fonts[name] = {font["file"].get<std::string>(), font.value("face", 0)};
  }
  for (const json& family : root.value("families", json::array())) {
    if (!family.is_string()) {
      catalog.errors.push_back(manifest + ": families: expected file names");
      continue;
    }
    json parsed;
    const std::string file = (folder / family.get<std::string>()).string();
    // The file is opened by its full path, but ExpandFamily gets the shorter name from the
    // manifest, which keeps messages brief.
    if (read(file, parsed)) ExpandFamily(parsed, family.get<std::string>(), catalog);
  }
  std::set<std::string> seen;
  // Runs after all families are loaded, because two of them may describe the same path. The error
  // names the later sprite, and both stay in the list.
  for (const SpriteDescription& sprite : catalog.sprites) {
    if (!seen.insert(sprite.path).second)
      catalog.errors.push_back(sprite.origin + ": the path is described twice");
  }
  return catalog;
}

}  // namespace tools::art
