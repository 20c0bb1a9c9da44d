#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What line breaking needs from a font at one size.
struct FontMetrics {
  float line_height = 0;
  // Advance width in pixels of a UTF-8 string set on one line.
  std::function<float(std::string_view)> width;
};

struct TextLine {
  std::string text;
  float width = 0;
};

struct TextLayout {
  std::vector<TextLine> lines;
  float line_advance = 0;  // line height times the line spacing
  float width = 0;         // of the widest line
  float height = 0;        // every line's advance, the last one at plain line height
};

// Breaks UTF-8 text into lines: at '\n' always and, when `max_width` > 0, wherever the next
// piece would not fit. Latin words break at spaces; Chinese, Japanese and Korean break
// between any two characters, except before closing punctuation. A piece wider than the whole
// line is split between characters.
TextLayout LayOutText(std::string_view text, const FontMetrics& metrics, float max_width, float line_spacing = 1);

}  // namespace engine
