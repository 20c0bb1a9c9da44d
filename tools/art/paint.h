#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "tools/art/color.h"
#include "tools/art/shape.h"

namespace tools::art {

struct ColorStop {
  float at = 0;
  Rgba color;
};

// What fills a shape: one colour, or a linear or radial gradient laid over a reference box.
struct Paint {
  enum class Kind { Solid, Linear, Radial };
  Kind kind = Kind::Solid;
  Rgba color;                    // Solid
  std::vector<ColorStop> stops;  // gradients, sorted by `at`
  float angle = 90;              // Linear: direction in degrees, 0 left to right, 90 top to bottom
  glm::vec2 center{0.5f};        // Radial: fractions of the box
  float radius = 0.5f;           // Radial: fraction of the box size (elliptic in a non-square box)
  Box box;                       // gradients are laid over this box

  Rgba At(glm::vec2 p) const;
};

}  // namespace tools::art
