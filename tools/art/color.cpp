/*
 * Turns hex colour text into Rgba values and mixes two of them channel by channel. ParseColor
 * checks the length first, then reads one or two digits per channel and gives up at the first
 * character that is not a hex digit.
 */
#include "tools/art/color.h"

namespace tools::art {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

Rgba Rgba::Lerp(const Rgba& from, const Rgba& to, float t) {
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

std::optional<Rgba> ParseColor(std::string_view text) {
  if (text.empty() || text[0] != '#') return std::nullopt;
  text.remove_prefix(1);
  const bool shortForm = text.size() == 3 || text.size() == 4;
  if (!shortForm && text.size() != 6 && text.size() != 8) return std::nullopt;
  // Alpha stays 1 when the text has only three channels.
  float channels[4] = {1, 1, 1, 1};
  const std::size_t count = shortForm ? text.size() : text.size() / 2;
  for (std::size_t i = 0; i < count; ++i) {
    int value = 0;
    if (shortForm) {
      const int digit = HexDigit(text[i]);
      if (digit < 0) return std::nullopt;
      // Repeats the digit: 8 becomes 136, the same as "88", and F reaches the full 255.
      value = digit * 17;
    } else {
      const int high = HexDigit(text[2 * i]);
      const int low = HexDigit(text[2 * i + 1]);
      if (high < 0 || low < 0) return std::nullopt;
      value = high * 16 + low;
    }
    channels[i] = value / 255.0f;
  }
  return Rgba{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace tools::art
