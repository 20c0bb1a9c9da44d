#include "tools/art/layer.h"

#include <algorithm>
#include <cmath>

namespace tools::art {

namespace {

// A block of floats over the canvas pixels [x0, x0 + w) x [y0, y0 + h); zero outside.
struct Grid {
  int x0 = 0, y0 = 0, w = 0, h = 0;
  std::vector<float> v;

  Grid(int x, int y, int width, int height)
      : x0(x), y0(y), w(std::max(width, 0)), h(std::max(height, 0)), v(static_cast<std::size_t>(w) * h, 0.0f) {}
  float& operator()(int x, int y) { return v[static_cast<std::size_t>(y - y0) * w + (x - x0)]; }
  float At(int x, int y) const {
    if (x < x0 || y < y0 || x >= x0 + w || y >= y0 + h) return 0;
    return v[static_cast<std::size_t>(y - y0) * w + (x - x0)];
  }
};

float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

void Blur(Grid& grid, float sigma) {
  if (sigma <= 0.05f || grid.w == 0 || grid.h == 0) return;
  const int radius = static_cast<int>(std::ceil(sigma * 3));
  std::vector<float> kernel(2 * radius + 1);
  float sum = 0;
  for (int i = -radius; i <= radius; ++i) sum += kernel[i + radius] = std::exp(-(i * i) / (2 * sigma * sigma));
  for (float& k : kernel) k /= sum;
  std::vector<float> tmp(grid.v.size());
  for (int y = 0; y < grid.h; ++y) {
    for (int x = 0; x < grid.w; ++x) {
      float acc = 0;
      for (int k = -radius; k <= radius; ++k) {
        const int xx = x + k;
        if (xx >= 0 && xx < grid.w) acc += grid.v[static_cast<std::size_t>(y) * grid.w + xx] * kernel[k + radius];
      }
      tmp[static_cast<std::size_t>(y) * grid.w + x] = acc;
    }
  }
  for (int y = 0; y < grid.h; ++y) {
    for (int x = 0; x < grid.w; ++x) {
      float acc = 0;
      for (int k = -radius; k <= radius; ++k) {
        const int yy = y + k;
        if (yy >= 0 && yy < grid.h) acc += tmp[static_cast<std::size_t>(yy) * grid.w + x] * kernel[k + radius];
      }
      grid.v[static_cast<std::size_t>(y) * grid.w + x] = acc;
    }
  }
}

}  // namespace

void Painter::Paint(const Layer& layer) {
  if (!layer.shape) return;
  const int cw = canvas_.width();
  const int ch = canvas_.height();
  const Stroke* stroke = layer.stroke && layer.stroke->width > 0 ? &*layer.stroke : nullptr;
  const float outside = !stroke                                     ? 0.0f
                        : stroke->align == Stroke::Align::Outside ? stroke->width
                        : stroke->align == Stroke::Align::Center  ? stroke->width * 0.5f
                                                                   : 0.0f;
  float spread = 0;
  for (const Shadow& s : layer.shadows) spread = std::max(spread, s.spread);

  // Distances over the area where this layer or its silhouette can have ink.
  const Box extent = layer.shape->Extent().Grown(outside + spread + 2);
  const int rx0 = std::max(0, static_cast<int>(std::floor(extent.x)));
  const int ry0 = std::max(0, static_cast<int>(std::floor(extent.y)));
  const int rx1 = std::min(cw, static_cast<int>(std::ceil(extent.x + extent.w)));
  const int ry1 = std::min(ch, static_cast<int>(std::ceil(extent.y + extent.h)));
  if (rx1 <= rx0 || ry1 <= ry0) {
    if (!layer.name.empty()) masks_[layer.name].assign(static_cast<std::size_t>(cw) * ch, 0.0f);
    return;
  }
  Grid distance(rx0, ry0, rx1 - rx0, ry1 - ry0);
  for (int y = ry0; y < ry1; ++y) {
    for (int x = rx0; x < rx1; ++x) distance(x, y) = layer.shape->Distance({x + 0.5f, y + 0.5f});
  }
  const std::vector<float>* clip = nullptr;
  if (!layer.clip.empty()) {
    auto it = masks_.find(layer.clip);
    if (it != masks_.end()) clip = &it->second;
  }
  auto clipAt = [&](int x, int y) { return clip ? (*clip)[static_cast<std::size_t>(y) * cw + x] : 1.0f; };
  const float opacity = std::clamp(layer.opacity, 0.0f, 1.0f);

  for (const Shadow& shadow : layer.shadows) {
    const int pad = static_cast<int>(std::ceil(shadow.blur * 3)) + 1;
    const int ox = static_cast<int>(std::lround(shadow.offset.x));
    const int oy = static_cast<int>(std::lround(shadow.offset.y));
    Grid silhouette(rx0 + ox - pad, ry0 + oy - pad, distance.w + 2 * pad, distance.h + 2 * pad);
    for (int y = ry0; y < ry1; ++y) {
      for (int x = rx0; x < rx1; ++x) {
        silhouette(x + ox, y + oy) = Coverage(distance(x, y) - outside - shadow.spread) * clipAt(x, y);
      }
    }
    Blur(silhouette, shadow.blur);
    for (int y = std::max(0, silhouette.y0); y < std::min(ch, silhouette.y0 + silhouette.h); ++y) {
      for (int x = std::max(0, silhouette.x0); x < std::min(cw, silhouette.x0 + silhouette.w); ++x) {
        canvas_.Blend(x, y, shadow.color, silhouette(x, y) * opacity, layer.blend);
      }
    }
  }

  if (stroke && stroke->align == Stroke::Align::Outside) {
    for (int y = ry0; y < ry1; ++y) {
      for (int x = rx0; x < rx1; ++x) {
        const float c = Coverage(distance(x, y) - outside) * clipAt(x, y);
        if (c > 0) canvas_.Blend(x, y, stroke->paint.At({x + 0.5f, y + 0.5f}), c * opacity, layer.blend);
      }
    }
  }

  std::vector<float>* saved = nullptr;
  if (!layer.name.empty()) {
    saved = &masks_[layer.name];
    saved->assign(static_cast<std::size_t>(cw) * ch, 0.0f);
  }
  for (int y = ry0; y < ry1; ++y) {
    for (int x = rx0; x < rx1; ++x) {
      const float c = Coverage(distance(x, y)) * clipAt(x, y);
      if (saved) (*saved)[static_cast<std::size_t>(y) * cw + x] = c;
      if (c > 0 && layer.fill) canvas_.Blend(x, y, layer.fill->At({x + 0.5f, y + 0.5f}), c * opacity, layer.blend);
    }
  }

  for (const Shadow& inner : layer.innerShadows) {
    const int ox = static_cast<int>(std::lround(inner.offset.x));
    const int oy = static_cast<int>(std::lround(inner.offset.y));
    Grid shifted(rx0, ry0, distance.w, distance.h);
    for (int y = ry0; y < ry1; ++y) {
      for (int x = rx0; x < rx1; ++x) {
        const int sx = x - ox;
        const int sy = y - oy;
        shifted(x, y) = sx >= rx0 && sy >= ry0 && sx < rx1 && sy < ry1 ? Coverage(distance(sx, sy) + inner.spread) : 0.0f;
      }
    }
    Blur(shifted, inner.blur);
    for (int y = ry0; y < ry1; ++y) {
      for (int x = rx0; x < rx1; ++x) {
        const float c = Coverage(distance(x, y)) * clipAt(x, y) * (1 - shifted(x, y));
        if (c > 0) canvas_.Blend(x, y, inner.color, c * opacity, layer.blend);
      }
    }
  }

  if (stroke && stroke->align != Stroke::Align::Outside) {
    for (int y = ry0; y < ry1; ++y) {
      for (int x = rx0; x < rx1; ++x) {
        const float d = distance(x, y);
        const float band = stroke->align == Stroke::Align::Center
                               ? Coverage(std::abs(d) - stroke->width * 0.5f)
                               : std::max(0.0f, Coverage(d) - Coverage(d + stroke->width));
        const float c = band * clipAt(x, y);
        if (c > 0) canvas_.Blend(x, y, stroke->paint.At({x + 0.5f, y + 0.5f}), c * opacity, layer.blend);
      }
    }
  }
}

}  // namespace tools::art
