#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/texture.h"
#include "engine/render/model_description.h"

namespace glint_tools {

// One element kind as elements.json describes it: its number (the model UUID, from its place
// in the list), its names and its model.
struct ElementKind {
  int number = 0;
  std::string name_en;
  std::string name_cn;
  float size = 0.8f;    // longest side, before the game's 1.3 scale
  bool sphere = false;  // "collider": "sphere": a ball collider instead of hulls
  nlohmann::json model;
};

// Every kind of the description. Sets `error` (and returns nothing) for a malformed one:
// missing settings, a model that does not read, two kinds with one English name.
std::vector<ElementKind> ElementKinds(const nlohmann::json& description, std::string& error);

// What the generator writes for one kind.
struct ElementOutput {
  nlohmann::json element_template;  // element/N.json: mesh, material, collider, body, outline (off)
  engine::Texture palette;          // element/N_colors.png: one 4x4 swatch per palette entry
  nlohmann::json listing;           // its entry in element/kinds.json
};
ElementOutput BuildElement(const nlohmann::json& description, const ElementKind& kind);

}  // namespace glint_tools
