#pragma once

#include <nlohmann/json.hpp>

#include "tools/art/font_set.h"
#include "tools/art/shape.h"

namespace tools::art {

// The shape a layer describes ("shape" and its fields) inside `box`. Throws DescriptionError
// (or std::runtime_error for a font that cannot be read).
ShapePtr ShapeOf(const nlohmann::json& layer, const Box& box, FontSet& fonts);

}  // namespace tools::art
