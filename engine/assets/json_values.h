#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/color.h"

namespace engine {

// Readers for the value shapes templates and sidecars use. Each returns nothing and says what
// was expected in `error` when the value does not fit.
std::optional<float> ReadFloat(const nlohmann::json& value, std::string& error);
std::optional<glm::vec2> ReadVec2(const nlohmann::json& value, std::string& error);
std::optional<glm::vec3> ReadVec3(const nlohmann::json& value, std::string& error);
std::optional<glm::vec4> ReadVec4(const nlohmann::json& value, std::string& error);
// "#RRGGBB", "#RRGGBBAA" or [r, g, b] / [r, g, b, a] with channels 0..1.
std::optional<Color> ReadColor(const nlohmann::json& value, std::string& error);

// A short quote of a value for error lines (long values are cut).
std::string Quote(const nlohmann::json& value);

}  // namespace engine
