/*
 * Mixes colours into a grid of premultiplied pixels and converts the result to straight 8-bit
 * RGBA. Painting calls Blend once per pixel and layer, and later calls see what earlier ones left,
 * so layer order matters. The conversion divides the colours by alpha again and then spreads them
 * into the clear pixels around visible areas.
 */
#include "tools/art/canvas.h"

#include <algorithm>
#include <cmath>

namespace tools::art {

namespace {

// Clear pixels next to visible ones take their neighbours' colour (still fully transparent), so
// a renderer filtering straight-alpha textures does not pull dark fringes into the edges.
void BleedEdges(std::vector<std::uint8_t>& rgba, int width, int height) {
  // Two passes carry colour two pixels outwards. Each pass reads a snapshot, so pixels filled
  // during a pass do not feed their neighbours until the next one.
  for (int pass = 0; pass < 2; ++pass) {
    std::vector<std::uint8_t> source = rgba;
    auto visible = [&](int x, int y) {
      const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
      // Pixels filled by the first pass still have alpha 0 and are recognised by their colour
      // alone.
      return source[i + 3] > 0 || source[i] + source[i + 1] + source[i + 2] > 0;
    };
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        if (visible(x, y)) continue;
        int sum[3] = {0, 0, 0};
        int count = 0;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx;
            const int ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= width || ny >= height || !visible(nx, ny)) continue;
            const std::size_t n = (static_cast<std::size_t>(ny) * width + nx) * 4;
            for (int c = 0; c < 3; ++c) sum[c] += source[n + c];
            ++count;
          }
        }
        if (count == 0) continue;
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
        // Black neighbours would give a sum of 0, and the pixel would look unfilled to the second
        // pass. At least 1 per channel keeps it marked.
        for (int c = 0; c < 3; ++c) rgba[i + c] = static_cast<std::uint8_t>(std::max(1, sum[c] / count));
      }
    }
  }
}

}  // namespace

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height) {}

// The caller must keep x and y inside the picture. The colour is straight and is multiplied by the
// effective alpha here.
void Canvas::Blend(int x, int y, const Rgba& color, float coverage, BlendMode mode) {
  const float a = std::clamp(color.a * coverage, 0.0f, 1.0f);
  if (a <= 0) return;
  Rgba& dst = pixels_[static_cast<std::size_t>(y) * width_ + x];
  if (mode == BlendMode::Add) {
    // Light added on top: brightens what is there and never makes a pixel less opaque.
    dst.r = std::min(1.0f, dst.r + color.r * a);
    dst.g = std::min(1.0f, dst.g + color.g * a);
    dst.b = std::min(1.0f, dst.b + color.b * a);
    dst.a = std::min(1.0f, dst.a + a * (1 - dst.a));
    // Premultiplied channels may not exceed alpha, or dividing by alpha later would give values
    // above 1.
    dst.r = std::min(dst.r, dst.a);
    dst.g = std::min(dst.g, dst.a);
    dst.b = std::min(dst.b, dst.a);
    return;
  }
  // Half-covered red over opaque white gives r = 0.5 + 0.5 = 1, g = b = 0.5 and alpha 1.
  const float keep = 1 - a;
  dst.r = color.r * a + dst.r * keep;
  dst.g = color.g * a + dst.g * keep;
  dst.b = color.b * a + dst.b * keep;
  dst.a = a + dst.a * keep;
}

std::vector<std::uint8_t> Canvas::ToRgba8() const {
  std::vector<std::uint8_t> out(pixels_.size() * 4);
  auto quantise = [](float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  };
  for (std::size_t i = 0; i < pixels_.size(); ++i) {
    const Rgba& p = pixels_[i];
    const std::uint8_t alpha = quantise(p.a);
    out[i * 4 + 3] = alpha;
    if (alpha == 0) continue;  // fully clear pixels stay (0, 0, 0, 0) so files compress well
    // The alpha rounded to at least 1, so p.a is above zero and the division is defined.
    out[i * 4 + 0] = quantise(p.r / p.a);
    out[i * 4 + 1] = quantise(p.g / p.a);
    out[i * 4 + 2] = quantise(p.b / p.a);
  }
  BleedEdges(out, width_, height_);
  return out;
}

}  // namespace tools::art
