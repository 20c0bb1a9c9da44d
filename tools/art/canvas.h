#pragma once

#include <cstdint>
#include <vector>

#include "tools/art/color.h"

namespace tools::art {

enum class BlendMode { Normal, Add };

// A picture being painted: premultiplied RGBA floats, rows top-down (image convention).
class Canvas {
 public:
  Canvas(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }

  // Composites a straight colour with the given coverage (0..1) onto pixel (x, y).
  void Blend(int x, int y, const Rgba& color, float coverage, BlendMode mode = BlendMode::Normal);
  // Premultiplied value of a pixel.
  const Rgba& At(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }

  // Straight RGBA8, rows top-down: what a PNG file holds.
  std::vector<std::uint8_t> ToRgba8() const;

 private:
  int width_;
  int height_;
  std::vector<Rgba> pixels_;
};

}  // namespace tools::art
