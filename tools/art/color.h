#pragma once

#include <optional>
#include <string_view>

namespace tools::art {

// Straight (not premultiplied) RGBA in sRGB space, each channel 0..1. Art is blended in sRGB,
// as paint programs do, so colours in the descriptions mean what a designer expects.
struct Rgba {
  float r = 0;
  float g = 0;
  float b = 0;
  float a = 0;

  Rgba WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  static Rgba Lerp(const Rgba& from, const Rgba& to, float t);
};

// "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA"; empty for anything else.
std::optional<Rgba> ParseColor(std::string_view text);

}  // namespace tools::art
