/*
 * Supplies the default line width, the wide-character test that line breaking shares, and metrics
 * that need no font.
 */
#include "engine/ui/text_measurer.h"

#include "engine/ui/utf8.h"

namespace engine {

float TextMeasurer::Width(std::string_view font, float size, std::string_view text) const {
  float width = 0;
  for (const utf8::CodePoint& c : utf8::Decode(text)) width += Advance(font, size, c.value);
  return width;
}

bool IsWideCharacter(char32_t c) {
  return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
         (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
         (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1FAFF) || (c >= 0x20000 && c <= 0x3FFFD);
}

float EstimateTextMeasurer::Advance(std::string_view, float size, char32_t c) const {
  // At size 20 a space advances 6, a wide character 20 and anything else 11, whatever the font.
  if (c == U' ') return kSpace * size;
  return (IsWideCharacter(c) ? kWide : kNarrow) * size;
}

float EstimateTextMeasurer::LineHeight(std::string_view, float size) const { return kLine * size; }

const EstimateTextMeasurer& EstimateTextMeasurer::Instance() {
  // Built on the first call and kept until the program ends, so callers may hold the reference.
  static const EstimateTextMeasurer instance;
  return instance;
}

}  // namespace engine
