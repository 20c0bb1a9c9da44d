#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>

#include "engine/assets/texture.h"
#include "engine/core/rect.h"

namespace engine {

// A region of a texture, in texture pixels, with 9-slice borders (left, bottom, right, top)
// for sliced images. A PNG "ui/btn" may carry its sprite data in "ui/btn.sprite.json":
// {"rect": [x, y, w, h], "border": [l, b, r, t], "pivot": [0.5, 0.5]}; without it the sprite
// is the whole picture with no borders.
struct Sprite {
  std::string path;
  std::shared_ptr<Texture> texture;
  Rect rect;
  glm::vec4 border{0.0f};
  glm::vec2 pivot{0.5f};

  glm::vec2 size() const { return rect.size(); }
  bool hasBorder() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
};

}  // namespace engine
