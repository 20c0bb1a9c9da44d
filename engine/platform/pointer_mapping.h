#pragma once

#include <glm/vec2.hpp>

namespace engine {

// Window coordinates (points, origin top-left) to the game's screen pixels (origin
// bottom-left). On a high-DPI display the drawable has more pixels than the window points.
inline glm::vec2 WindowToScreen(glm::vec2 window_point, glm::ivec2 window_size, glm::ivec2 drawable_size) {
  float sx = window_size.x > 0 ? static_cast<float>(drawable_size.x) / window_size.x : 1.0f;
  float sy = window_size.y > 0 ? static_cast<float>(drawable_size.y) / window_size.y : 1.0f;
  return {window_point.x * sx, static_cast<float>(drawable_size.y) - window_point.y * sy};
}

}  // namespace engine
