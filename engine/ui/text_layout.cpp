/*
 * Breaks text into lines and places their boxes in a rect. BreakLines splits the text into
 * paragraphs and BreakParagraph wraps each one; Measure adds line widths and heights. LayoutText
 * builds on that to choose the size, drop lines that do not fit and align the rest, while
 * PreferredTextSize stops after measuring. Y grows upward here, so lines step down from the top
 * edge.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <string_view>

#include "engine/ui/utf8.h"

namespace engine {

namespace {

// Keeps rounding in the summed float advances from wrapping or dropping text that fits exactly.
constexpr float kFitSlack = 1e-3f;

// Closing marks never begin a line and opening marks never end one ("。" stays with its word).
bool NoBreakBefore(char32_t c) {
  static constexpr std::u32string_view marks = U"。，、！？；：）」』》〉】〕．,.!?;:)]}%…～ー";
  return marks.find(c) != std::u32string_view::npos;
}
bool NoBreakAfter(char32_t c) {
  static constexpr std::u32string_view marks = U"（「『《〈【〔([{";
  return marks.find(c) != std::u32string_view::npos;
}

// The range counts code points but the cut is made in bytes, through each code point's offset and
// length, so multi-byte characters stay whole. Trailing spaces are dropped, and a range of only
// spaces gives an empty string.
std::string Slice(std::string_view text, const std::vector<utf8::CodePoint>& cps, std::size_t begin,
                  std::size_t end) {
  while (end > begin && cps[end - 1].value == U' ') --end;
  if (end <= begin) return {};
  std::size_t from = cps[begin].offset;
  std::size_t to = cps[end - 1].offset + cps[end - 1].length;
  return std::string(text.substr(from, to - from));
}

// Adds characters until one overflows, then ends the line at the last allowed break, or just
// before that character if there was none. With advances of 5.5 per letter and 3 per space, "ab
// cd" in width 20 reaches 19.5 at "c" and overflows at "d", giving "ab" and "cd". An empty
// paragraph still yields one empty line, so blank lines keep their height.
void BreakParagraph(std::string_view text, const std::vector<utf8::CodePoint>& cps, std::size_t begin,
                    std::size_t end, std::string_view font, float size, float max_width,
                    const TextMeasurer& measurer, std::vector<std::string>& out) {
  auto advance = [&](std::size_t i) { return measurer.Advance(font, size, cps[i].value); };
  auto skip_spaces = [&](std::size_t i) {
    while (i < end && cps[i].value == U' ') ++i;
    return i;
  };
  std::size_t line = begin;
  float width = 0;
  std::size_t break_end = begin;   // the line may end here...
  std::size_t break_next = begin;  // ...and the next one start here
  for (std::size_t i = begin; i < end;) {
    char32_t c = cps[i].value;
    // Only inside the line: at its first character there is no previous one to look at.
    const bool kept = i > line && c != U' ' && (NoBreakBefore(c) || NoBreakAfter(cps[i - 1].value));
    if (i > line && !kept && (c == U' ' || IsWideCharacter(c) || IsWideCharacter(cps[i - 1].value))) {
      break_end = i;
      break_next = c == U' ' ? i + 1 : i;
    }
    float step = advance(i);
    // A line's first character is taken even when it is wider than the line; otherwise the loop
    // would not advance.
    if (width + step <= max_width + kFitSlack || i == line) {
      width += step;
      ++i;
      continue;
    }
    // An overflowing space is itself the break: it and the spaces after it vanish between the
    // lines.
    if (c == U' ') {
      out.push_back(Slice(text, cps, line, i));
      line = skip_spaces(i);
      i = line;
      width = 0;
    } else if (break_end > line) {
      out.push_back(Slice(text, cps, line, break_end));
      line = skip_spaces(break_next);
      width = 0;
      // The scan does not go back, so the characters already passed since the break are measured
      // again into the new line.
      for (std::size_t k = line; k < i; ++k) width += advance(k);
    } else {
      out.push_back(Slice(text, cps, line, i));
      line = i;
      width = 0;
    }
    // Clears the old break; one is usable only when it lies beyond the start of the line.
    break_end = break_next = line;
  }
  out.push_back(Slice(text, cps, line, end));
}

struct Block {
  std::vector<std::string> lines;
  std::vector<float> widths;
  float line_height = 0;
  float step = 0;
  float width = 0;

  // The last line adds its full height, not a step: three lines of height 12 at spacing 1.5 take 2
  // * 18 + 12 = 48.
  float Height(std::size_t count) const { return count == 0 ? 0 : (count - 1) * step + line_height; }
};

Block Measure(std::string_view text, const TextStyle& style, float size, float max_width,
              const TextMeasurer& measurer) {
  Block block;
  block.lines = BreakLines(text, style.font, size, max_width, measurer);
  block.line_height = measurer.LineHeight(style.font, size);
  block.step = block.line_height * style.line_spacing;
  for (const std::string& line : block.lines) {
    float w = measurer.Width(style.font, size, line);
    block.widths.push_back(w);
    block.width = std::max(block.width, w);
  }
  return block;
}

}  // namespace

std::vector<std::string> BreakLines(std::string_view text, std::string_view font, float size, float max_width,
                                    const TextMeasurer& measurer) {
  std::vector<std::string> out;
  if (text.empty()) return out;
  std::vector<utf8::CodePoint> cps;
  for (const utf8::CodePoint& c : utf8::Decode(text)) {
    // Dropping the carriage return makes "\r\n" count as one break.
    if (c.value != U'\r') cps.push_back(c);
  }
  std::size_t begin = 0;
  // Runs one past the end to flush the last paragraph, so "a\n" gives "a" and an empty line.
  for (std::size_t i = 0; i <= cps.size(); ++i) {
    if (i == cps.size() || cps[i].value == U'\n') {
      BreakParagraph(text, cps, begin, i, font, size, max_width, measurer, out);
      begin = i + 1;
    }
  }
  return out;
}

TextLayout LayoutText(std::string_view text, const TextStyle& style, Rect rect,
                      const TextMeasurer& measurer) {
  bool wrap = style.horizontal_overflow == HorizontalOverflow::kWrap;
  float max_width = wrap ? std::max(0.0f, rect.width) : kUnlimitedWidth;
  float size = style.font_size;
  Block block;
  if (style.best_fit) {
    // Accepts the two limits in either order and does not go below size 1. If no size fits, the
    // block measured at the smallest one is used.
    int largest = std::max(style.min_size, style.max_size);
    int smallest = std::max(1, std::min(style.min_size, style.max_size));
    for (int s = largest; s >= smallest; --s) {
      size = static_cast<float>(s);
      block = Measure(text, style, size, max_width, measurer);
      bool fits_height = block.Height(block.lines.size()) <= rect.height + kFitSlack;
      bool fits_width = wrap || block.width <= rect.width + kFitSlack;
      if (fits_height && fits_width) break;
    }
  } else {
    block = Measure(text, style, size, max_width, measurer);
  }

  std::size_t count = block.lines.size();
  if (style.vertical_overflow == VerticalOverflow::kTruncate) {
    while (count > 0 && block.Height(count) > rect.height + kFitSlack) --count;
  }
  float height = block.Height(count);
  float top = rect.y + rect.height;
  // For a rect from 0 to 100 and a block 40 high, top is 70 and the block spans 70 down to 30.
  if (style.vertical == VerticalAlign::kMiddle) top = rect.y + (rect.height + height) * 0.5f;
  if (style.vertical == VerticalAlign::kBottom) top = rect.y + height;

  TextLayout layout;
  layout.font_size = size;
  layout.line_height = block.line_height;
  for (std::size_t i = 0; i < count; ++i) {
    float w = block.widths[i];
    float x = rect.x;
    if (style.horizontal == HorizontalAlign::kCenter) x = rect.x + (rect.width - w) * 0.5f;
    if (style.horizontal == HorizontalAlign::kRight) x = rect.x + rect.width - w;
    float line_top = top - static_cast<float>(i) * block.step;
    layout.lines.push_back(
        {std::move(block.lines[i]), {x, line_top - block.line_height, w, block.line_height}});
    layout.extent.x = std::max(layout.extent.x, w);
  }
  layout.extent.y = height;
  return layout;
}

glm::vec2 PreferredTextSize(std::string_view text, const TextStyle& style, const TextMeasurer& measurer,
                            float max_width) {
  // Best fit is not consulted here; the style's own font size is measured.
  Block block = Measure(text, style, style.font_size, max_width, measurer);
  return {block.width, block.Height(block.lines.size())};
}

}  // namespace engine
