#pragma once

#include <glm/vec2.hpp>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/rect.h"
#include "engine/ui/text_measurer.h"

namespace engine {

enum class HorizontalAlign { kLeft, kCenter, kRight };
enum class VerticalAlign { kTop, kMiddle, kBottom };
// Wrap breaks lines at the rect's width; overflow lets them run past it.
enum class HorizontalOverflow { kWrap, kOverflow };
// Truncate drops the lines that do not fit the rect's height; overflow keeps them.
enum class VerticalOverflow { kTruncate, kOverflow };

struct TextStyle {
  std::string font;
  float font_size = 28;
  float line_spacing = 1;
  HorizontalAlign horizontal = HorizontalAlign::kCenter;
  VerticalAlign vertical = VerticalAlign::kMiddle;
  HorizontalOverflow horizontal_overflow = HorizontalOverflow::kWrap;
  VerticalOverflow vertical_overflow = VerticalOverflow::kOverflow;
  // Best fit picks the largest whole size in [min_size, max_size] at which the text fits.
  bool best_fit = false;
  int min_size = 10;
  int max_size = 40;
};

// One laid-out line: its text and its line box (bottom-left corner, measured width, line
// height) in the coordinates of the rect it was laid out in.
struct TextLine {
  std::string text;
  Rect rect;
};

struct TextLayout {
  float font_size = 0;
  float line_height = 0;
  std::vector<TextLine> lines;
  // Widest line and the height of the block of lines.
  glm::vec2 extent{0.0f};
};

inline constexpr float kUnlimitedWidth = std::numeric_limits<float>::infinity();

// Line breaking: hard breaks at '\n', soft breaks at spaces and around wide (CJK)
// characters; a word longer than the line breaks between characters.
std::vector<std::string> BreakLines(std::string_view text, std::string_view font, float size, float max_width,
                                    const TextMeasurer& measurer);

TextLayout LayoutText(std::string_view text, const TextStyle& style, Rect rect, const TextMeasurer& measurer);

// Size of the text at its own font size, wrapped at `max_width` when given.
glm::vec2 PreferredTextSize(std::string_view text, const TextStyle& style, const TextMeasurer& measurer,
                            float max_width = kUnlimitedWidth);

}  // namespace engine
