/*
 * A plain colour value with channel-wise arithmetic; results are not clamped, so keeping channels
 * in range is up to the caller.
 */
#pragma once

#include <glm/vec4.hpp>

namespace engine {

// Linear RGBA, each channel 0..1.
struct Color {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  // From 0xRRGGBB and an alpha.
  static constexpr Color Hex(unsigned rgb, float alpha = 1) {
    // 0xFF8000 gives r 255/255 = 1, g 128/255 = about 0.502 and b 0; bits above the lowest 24 are
    // ignored.
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
  }

  glm::vec4 vec() const { return {r, g, b, a}; }
  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  bool operator==(const Color&) const = default;

  // Alpha is blended too, and a t outside 0..1 extrapolates.
  static Color Lerp(const Color& from, const Color& to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
  }
};

}  // namespace engine
