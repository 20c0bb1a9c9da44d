/*
 * Gives the colour of a fill at a canvas point: Paint::At reduces the point to a position t along
 * the gradient, and Sample blends the two stops around t.
 */
#include "tools/art/paint.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace tools::art {

namespace {

// Needs stops sorted by position. Values of t before the first or after the last stop take that
// end's colour.
Rgba Sample(const std::vector<ColorStop>& stops, float t) {
  if (stops.empty()) return {};
  if (t <= stops.front().at) return stops.front().color;
  for (std::size_t i = 1; i < stops.size(); ++i) {
    if (t <= stops[i].at) {
      const float span = stops[i].at - stops[i - 1].at;
      const float f = span > 0 ? (t - stops[i - 1].at) / span : 1.0f;
      return Rgba::Lerp(stops[i - 1].color, stops[i].color, f);
    }
  }
  return stops.back().color;
}

}  // namespace

Rgba Paint::At(glm::vec2 p) const {
  switch (kind) {
    case Kind::Solid:
      return color;
    case Kind::Linear: {
      const float a = angle * 3.14159265358979f / 180.0f;
      const glm::vec2 dir{std::cos(a), std::sin(a)};
      // Project onto the direction so that t runs 0..1 corner to corner of the box.
      const glm::vec2 half = box.size() * 0.5f;
      // For a box 100 tall at angle 90, reach is 50, so the top gives 0, the middle 0.5 and the
      // bottom 1.
      const float reach = std::abs(dir.x) * half.x + std::abs(dir.y) * half.y;
      const float t = reach > 0 ? (glm::dot(p - box.center(), dir) / reach + 1) * 0.5f : 0.0f;
      return Sample(stops, t);
    }
    case Kind::Radial: {
      // The lower limit keeps a box without width or height from dividing by zero.
      const glm::vec2 size = glm::max(box.size(), glm::vec2(1e-3f));
      const glm::vec2 q = (p - box.At(center)) / size;
      const float t = radius > 0 ? glm::length(q) / radius : 1.0f;
      return Sample(stops, t);
    }
  }
  return color;
}

}  // namespace tools::art
