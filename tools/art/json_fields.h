#pragma once

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "tools/art/color.h"
#include "tools/art/paint.h"
#include "tools/art/shape.h"

namespace tools::art {

// A value in a layer description that cannot be used; the message says what was expected.
struct DescriptionError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Readers of layer fields; each throws DescriptionError naming the key when the value is wrong.
float Number(const nlohmann::json& node, const char* key, float fallback);
glm::vec2 Pair(const nlohmann::json& node, const char* key, glm::vec2 fallback);
// [min, max], or one number for both.
glm::vec2 Range(const nlohmann::json& node, const char* key, glm::vec2 fallback);
Rgba ColorOf(const nlohmann::json& value, const char* what);
// A colour or a gradient laid over `box`.
Paint PaintOf(const nlohmann::json& value, const Box& box);
// "box": [x, y, w, h], "inset": n or [l, t, r, b], or "center" with "size"; the whole canvas
// when none is given.
Box BoxOf(const nlohmann::json& node, int width, int height);

}  // namespace tools::art
