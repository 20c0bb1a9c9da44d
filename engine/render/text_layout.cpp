/*
 * Breaks UTF-8 text into lines that fit a width limit where they can. LayOutText cuts the text at
 * newlines and hands each paragraph to LayOutParagraph, which splits it into pieces and packs them
 * greedily into lines. A piece too wide for a line of its own goes to BreakPiece, which breaks
 * between characters. They append to one list of lines, from which LayOutText takes the overall
 * size.
 */
#include "engine/render/text_layout.h"

#include <algorithm>

namespace engine {

namespace {

// Length in bytes of the UTF-8 sequence starting with `lead` (1 for stray bytes).
std::size_t SequenceLength(unsigned char lead) {
  // Tested from the top down, because a four-byte lead also passes the lower limits.
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

// Strips the marker bits and joins the rest: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9. The caller
// must clip length to the bytes left, since nothing here checks for the end.
char32_t Decode(std::string_view s, std::size_t at, std::size_t length) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[at + i]); };
  switch (length) {
    case 2: return ((byte(0) & 0x1F) << 6) | (byte(1) & 0x3F);
    case 3: return ((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
    case 4: return ((byte(0) & 0x07) << 18) | ((byte(1) & 0x3F) << 12) | ((byte(2) & 0x3F) << 6) | (byte(3) & 0x3F);
    default: return byte(0);
  }
}

bool IsWide(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Punctuation that must not start a line.
bool IsClosing(char32_t c) {
  static constexpr char32_t kClosing[] = {U'，', U'。', U'、', U'！', U'？', U'：', U'；', U'）', U'》', U'」',
                                          U'』', U'”', U'’', U'…', U'·', U',', U'.', U'!', U'?', U':',
                                          U';', U')', U']', U'}', U'%'};
  return std::find(std::begin(kClosing), std::end(kClosing), c) != std::end(kClosing);
}

// A piece that is never broken inside unless it alone is too wide: a word, a run of spaces
// or one wide character (with the closing punctuation that clings to it).
struct Piece {
  std::string_view text;
  bool space = false;
};

// For example, 你好。 gives 你 and 好。, while "ab cd" gives ab, a space and cd.
std::vector<Piece> SplitPieces(std::string_view line) {
  std::vector<Piece> pieces;
  std::size_t at = 0;
  while (at < line.size()) {
    std::size_t start = at;
    std::size_t length = std::min(SequenceLength(static_cast<unsigned char>(line[at])), line.size() - at);
    char32_t c = Decode(line, at, length);
    at += length;
    bool space = c == U' ' || c == U'\t';
    bool wide = IsWide(c);
    while (at < line.size()) {
      std::size_t next_length = std::min(SequenceLength(static_cast<unsigned char>(line[at])), line.size() - at);
      char32_t next = Decode(line, at, next_length);
      bool next_space = next == U' ' || next == U'\t';
      // Comes before the wide-character rule because marks such as 。 are wide themselves and would
      // otherwise split off.
      bool joins = !space && IsClosing(next);
      if (!joins) {
        if (space != next_space) break;
        if (!space && (wide || IsWide(next))) break;
      }
      at += next_length;
    }
    pieces.push_back({line.substr(start, at - start), space});
  }
  return pieces;
}

// Splits a too-wide piece between characters, filling each line as far as it goes.
void BreakPiece(std::string_view piece, const FontMetrics& metrics, float max_width, std::vector<TextLine>& lines,
                std::string& current) {
  std::size_t at = 0;
  while (at < piece.size()) {
    std::size_t length = std::min(SequenceLength(static_cast<unsigned char>(piece[at])), piece.size() - at);
    std::string candidate = current + std::string(piece.substr(at, length));
    // An empty line takes a character whatever its width, so no empty line is added. With
    // characters 10 wide and a limit of 30, abcdefg adds abc and def and leaves g in current for
    // the caller to go on with.
    if (!current.empty() && metrics.width(candidate) > max_width) {
      lines.push_back({current, metrics.width(current)});
      current.assign(piece.substr(at, length));
    } else {
      current = std::move(candidate);
    }
    at += length;
  }
}

// With characters 10 wide and a limit of 50, "ab cd ef" fills a line with "ab cd", drops the space
// that would make 60, then finds that ef does not fit and starts the next line with it.
void LayOutParagraph(std::string_view paragraph, const FontMetrics& metrics, float max_width,
                     std::vector<TextLine>& lines) {
  // A limit of zero or less turns wrapping off.
  if (max_width <= 0) {
    lines.push_back({std::string(paragraph), metrics.width(paragraph)});
    return;
  }
  std::string current;
  bool broken = false;
  for (const Piece& piece : SplitPieces(paragraph)) {
    if (piece.space && current.empty() && broken) continue;  // no leading spaces after a break
    std::string candidate = current + std::string(piece.text);
    if (metrics.width(candidate) <= max_width) {
      current = std::move(candidate);
      continue;
    }
    if (piece.space) continue;  // a break here swallows the spaces
    if (!current.empty()) {
      while (!current.empty() && current.back() == ' ') current.pop_back();
      lines.push_back({current, metrics.width(current)});
      current.clear();
      broken = true;
    }
    if (metrics.width(piece.text) <= max_width) {
      current.assign(piece.text);
    } else {
      BreakPiece(piece.text, metrics, max_width, lines, current);
    }
  }
  // Runs even when current is empty, so a blank paragraph still takes up a line.
  lines.push_back({current, metrics.width(current)});
}

}  // namespace

TextLayout LayOutText(std::string_view text, const FontMetrics& metrics, float max_width, float line_spacing) {
  TextLayout layout;
  layout.line_advance = metrics.line_height * line_spacing;
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find('\n', start);
    std::string_view paragraph = text.substr(start, end == std::string_view::npos ? text.npos : end - start);
    // Drops the carriage return of a CRLF line ending.
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
    LayOutParagraph(paragraph, metrics, max_width, layout.lines);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  for (const TextLine& line : layout.lines) layout.width = std::max(layout.width, line.width);
  if (!layout.lines.empty()) {
    // The last line adds its own height, not a full advance: three lines with height 20 and
    // spacing 1.5 give 30 * 2 + 20 = 80.
    layout.height = layout.line_advance * static_cast<float>(layout.lines.size() - 1) + metrics.line_height;
  }
  return layout;
}

}  // namespace engine
