#pragma once

#include <concepts>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/color.h"

namespace engine {

// The kinds of value a tween can drive.
template <class V>
concept TweenValue = std::same_as<V, float> || std::same_as<V, glm::vec2> || std::same_as<V, glm::vec3> ||
    std::same_as<V, glm::vec4> || std::same_as<V, Color> || std::same_as<V, glm::quat>;

// The value at eased progress t; t may leave [0, 1] (back, elastic), which extrapolates.
// At exactly 0 and 1 the ends come back unchanged, with no rounding.
template <TweenValue V>
V Interpolate(const V& from, const V& to, float t) {
  if (t == 0) return from;
  if (t == 1) return to;
  if constexpr (std::same_as<V, Color>) {
    return Color::Lerp(from, to, t);
  } else if constexpr (std::same_as<V, glm::quat>) {
    return glm::slerp(from, to, t);  // the short way round
  } else {
    return from + (to - from) * t;
  }
}

}  // namespace engine
