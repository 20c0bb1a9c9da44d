#pragma once

#include <string>

namespace engine {

enum class HorizontalAlign { kLeft, kCenter, kRight };
enum class VerticalAlign { kTop, kMiddle, kBottom };

// How a run of text is set inside its rect. Sizes are screen pixels.
struct TextStyle {
  std::string font = "font/main";  // resource path of the font
  float size = 24;
  float line_spacing = 1;  // multiple of the font's line height
  HorizontalAlign horizontal = HorizontalAlign::kLeft;
  VerticalAlign vertical = VerticalAlign::kTop;
  bool wrap = true;  // break lines to fit the rect's width

  bool operator==(const TextStyle&) const = default;
};

}  // namespace engine
