#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace glint_tools {

// One element kind: its number (the model UUID) and which family and colour make it.
struct ElementKind {
  int number = 0;
  int family = 0;
  int color = 0;
};

// Every family x colour pair, numbered so the first kinds differ in shape and consecutive
// rounds shift the colours. Sets `error` (and returns nothing) for a malformed description.
std::vector<ElementKind> ElementKinds(const nlohmann::json& description, std::string& error);

// The object template of one kind: mesh, material, collider, rigid body and an outline (off).
nlohmann::json ElementTemplate(const nlohmann::json& description, const ElementKind& kind);

}  // namespace glint_tools
