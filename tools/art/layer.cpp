/*
 * Paints one layer at a time onto the canvas by turning signed distances into per-pixel coverage.
 * Paint measures the shape once per pixel into a Grid, and its shadow, stroke, fill and inner
 * shadow passes all read that one field. A layer with a picture goes to PaintPicture instead,
 * where the resampled picture's alpha takes the place of the shape's coverage. Both multiply by
 * the clip mask and then by opacity. A named layer leaves a canvas-sized mask in masks_ for later
 * layers to look up by clip name, so layers must be painted in order.
 */
#include "tools/art/layer.h"

#include <algorithm>
#include <cmath>

namespace tools::art {

namespace {

// A block of floats over the canvas pixels [x0, x0 + w) x [y0, y0 + h); zero outside.
struct Grid {
  int x0 = 0, y0 = 0, w = 0, h = 0;
  std::vector<float> v;

  // A negative size gives an empty grid. v is sized from the clamped w and h, which works because
  // members are initialised in declaration order; keep v declared after them.
  Grid(int x, int y, int width, int height)
      : x0(x),
        y0(y),
        w(std::max(width, 0)),
        h(std::max(height, 0)),
        v(static_cast<std::size_t>(w) * h, 0.0f) {}
  // Takes canvas coordinates, not grid ones, and does no bounds check, so callers must stay inside
  // the block.
  float& operator()(int x, int y) { return v[static_cast<std::size_t>(y - y0) * w + (x - x0)]; }
  float At(int x, int y) const {
    if (x < x0 || y < y0 || x >= x0 + w || y >= y0 + h) return 0;
    return v[static_cast<std::size_t>(y - y0) * w + (x - x0)];
  }
};

// Turns a signed distance in pixels, negative inside, into antialiased coverage over a ramp one
// pixel wide: -0.5 gives 1, 0 gives 0.5 and 0.5 gives 0.
float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

// Blurs rows into tmp and then columns back into the grid, which equals a full two-dimensional
// Gaussian at far less cost. Samples beyond the grid count as zero, so a caller that wants the
// soft edge must pad the grid first. A sigma of 2 gives radius 6 and 13 weights.
void Blur(Grid& grid, float sigma) {
  // A sigma of zero would divide zero by zero in the kernel, so tiny values leave the grid as it
  // is.
  if (sigma <= 0.05f || grid.w == 0 || grid.h == 0) return;
  const int radius = static_cast<int>(std::ceil(sigma * 3));
  std::vector<float> kernel(2 * radius + 1);
  float sum = 0;
  for (int i = -radius; i <= radius; ++i)
    sum += kernel[i + radius] = std::exp(-(i * i) / (2 * sigma * sigma));
  // The kernel is cut off at three sigma; scaling its sum to 1 keeps flat areas at their value.
  for (float& k : kernel) k /= sum;
  std::vector<float> tmp(grid.v.size());
  for (int y = 0; y < grid.h; ++y) {
    for (int x = 0; x < grid.w; ++x) {
      float acc = 0;
      for (int k = -radius; k <= radius; ++k) {
        const int xx = x + k;
        if (xx >= 0 && xx < grid.w)
          acc += grid.v[static_cast<std::size_t>(y) * grid.w + xx] * kernel[k + radius];
      }
      tmp[static_cast<std::size_t>(y) * grid.w + x] = acc;
    }
  }
  for (int y = 0; y < grid.h; ++y) {
    for (int x = 0; x < grid.w; ++x) {
      float acc = 0;
      for (int k = -radius; k <= radius; ++k) {
        const int yy = y + k;
        if (yy >= 0 && yy < grid.h)
          acc += tmp[static_cast<std::size_t>(yy) * grid.w + x] * kernel[k + radius];
      }
      grid.v[static_cast<std::size_t>(y) * grid.w + x] = acc;
    }
  }
}

}  // namespace

void Painter::PaintPicture(const Layer& layer) {
  const Canvas& picture = *layer.picture;
  const Box& box = layer.pictureBox;
  const int cw = canvas_.width();
  const int ch = canvas_.height();
  // Rounds outwards so that partly covered edge pixels are visited, then cuts to the canvas. A box
  // at x 1.5 with width 3 covers pixels 1 to 4.
  const int x0 = std::max(0, static_cast<int>(std::floor(box.x)));
  const int y0 = std::max(0, static_cast<int>(std::floor(box.y)));
  const int x1 = std::min(cw, static_cast<int>(std::ceil(box.x + box.w)));
  const int y1 = std::min(ch, static_cast<int>(std::ceil(box.y + box.h)));
  if (x1 <= x0 || y1 <= y0 || box.w <= 0 || box.h <= 0) return;
  // Source pixels per canvas pixel. A picture 256 wide in a box 64 wide gives 4, so each canvas
  // pixel averages 4 x 4 samples; the limit of 8 taps bounds the cost.
  const float sx = picture.width() / box.w;
  const float sy = picture.height() / box.h;
  // Area-weighted sampling when shrinking, bilinear when enlarging.
  const int taps = std::clamp(static_cast<int>(std::ceil(std::max(sx, sy))), 1, 8);
  Grid alpha(x0, y0, x1 - x0, y1 - y0);
  std::vector<Rgba> color(alpha.v.size());
  auto sample = [&](float u, float v) {
    // Pixel centres lie at half positions, so the shift puts whole numbers on centres. The clamp
    // repeats the border pixels instead of reading outside the picture.
    u = std::clamp(u - 0.5f, 0.0f, picture.width() - 1.0f);
    v = std::clamp(v - 0.5f, 0.0f, picture.height() - 1.0f);
    const int iu = static_cast<int>(u), iv = static_cast<int>(v);
    const int ju = std::min(iu + 1, picture.width() - 1), jv = std::min(iv + 1, picture.height() - 1);
    const float fu = u - iu, fv = v - iv;
    auto mix = [&](const Rgba& a, const Rgba& b, float t) { return Rgba::Lerp(a, b, t); };
    return mix(mix(picture.At(iu, iv), picture.At(ju, iv), fu),
               mix(picture.At(iu, jv), picture.At(ju, jv), fu), fv);
  };
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      Rgba sum;
      for (int ty = 0; ty < taps; ++ty) {
        for (int tx = 0; tx < taps; ++tx) {
          const float u = (x + (tx + 0.5f) / taps - box.x) * sx;
          const float v = (y + (ty + 0.5f) / taps - box.y) * sy;
          // Samples outside the box add nothing but still count in n below, so a box edge that
          // crosses a pixel fades it in proportion.
          if (u < 0 || v < 0 || u > picture.width() || v > picture.height()) continue;
          const Rgba p = sample(u, v);
          sum.r += p.r, sum.g += p.g, sum.b += p.b, sum.a += p.a;
        }
      }
      const float n = static_cast<float>(taps * taps);
      const std::size_t i = static_cast<std::size_t>(y - y0) * alpha.w + (x - x0);
      color[i] = {sum.r / n, sum.g / n, sum.b / n, sum.a / n};
      alpha.v[i] = sum.a / n;
    }
  }
  const std::vector<float>* clip = nullptr;
  // The pointer stays valid when a new mask is added below, because inserting into a std::map does
  // not move its other elements.
  if (auto it = masks_.find(layer.clip); !layer.clip.empty() && it != masks_.end()) clip = &it->second;
  auto clipAt = [&](int x, int y) { return clip ? (*clip)[static_cast<std::size_t>(y) * cw + x] : 1.0f; };
  const float opacity = std::clamp(layer.opacity, 0.0f, 1.0f);
  for (const Shadow& shadow : layer.shadows) {
    // Matches the three sigma reach of Blur plus one spare pixel: a blur of 4 pads by 13.
    const int pad = static_cast<int>(std::ceil(shadow.blur * 3)) + 1;
    const int ox = static_cast<int>(std::lround(shadow.offset.x));
    const int oy = static_cast<int>(std::lround(shadow.offset.y));
    Grid silhouette(x0 + ox - pad, y0 + oy - pad, alpha.w + 2 * pad, alpha.h + 2 * pad);
    for (int y = y0; y < y1; ++y) {
      // The clip is read at the source pixel, before the offset, so it cuts the silhouette and the
      // shadow itself may fall outside the clip.
      for (int x = x0; x < x1; ++x) silhouette(x + ox, y + oy) = alpha(x, y) * clipAt(x, y);
    }
    Blur(silhouette, shadow.blur);
    for (int y = std::max(0, silhouette.y0); y < std::min(ch, silhouette.y0 + silhouette.h); ++y) {
      for (int x = std::max(0, silhouette.x0); x < std::min(cw, silhouette.x0 + silhouette.w); ++x) {
        canvas_.Blend(x, y, shadow.color, silhouette(x, y) * opacity, layer.blend);
      }
    }
  }
  std::vector<float>* saved = nullptr;
  if (!layer.name.empty()) {
    saved = &masks_[layer.name];
    // Clears the whole canvas area, so pixels outside the rectangle clip to nothing and an older
    // mask under the same name is replaced.
    saved->assign(static_cast<std::size_t>(cw) * ch, 0.0f);
  }
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const std::size_t i = static_cast<std::size_t>(y - y0) * alpha.w + (x - x0);
      const float a = alpha.v[i] * clipAt(x, y);
      // Stored before opacity is applied, so a faint picture still clips at full strength.
      if (saved) (*saved)[static_cast<std::size_t>(y) * cw + x] = a;
      if (a <= 0) continue;
      const Rgba& c = color[i];
      // The averaged channels are treated as premultiplied, so dividing by alpha restores the
      // plain colour while a carries the coverage. The skip above also keeps this from dividing by
      // zero.
      canvas_.Blend(x, y, {c.r / c.a, c.g / c.a, c.b / c.a, 1.0f}, a * opacity, layer.blend);
    }
  }
}

void Painter::Paint(const Layer& layer) {
  if (layer.picture) {
    PaintPicture(layer);
    return;
  }
  if (!layer.shape) return;
  const int cw = canvas_.width();
  const int ch = canvas_.height();
  const Stroke* stroke = layer.stroke && layer.stroke->width > 0 ? &*layer.stroke : nullptr;
  // How far ink reaches beyond the shape's edge: a width of 6 gives 6 outside, 3 centred and 0
  // inside.
  const float outside = !stroke                                   ? 0.0f
                        : stroke->align == Stroke::Align::Outside ? stroke->width
                        : stroke->align == Stroke::Align::Center  ? stroke->width * 0.5f
                                                                  : 0.0f;
  // Starts at zero, so a negative spread never shrinks the measured area. Inner shadows stay
  // within the shape and need no extra room.
  float spread = 0;
  for (const Shadow& s : layer.shadows) spread = std::max(spread, s.spread);

  // Distances over the area where this layer or its silhouette can have ink.
  const Box extent = layer.shape->Extent().Grown(outside + spread + 2);
  const int rx0 = std::max(0, static_cast<int>(std::floor(extent.x)));
  const int ry0 = std::max(0, static_cast<int>(std::floor(extent.y)));
  const int rx1 = std::min(cw, static_cast<int>(std::ceil(extent.x + extent.w)));
  const int ry1 = std::min(ch, static_cast<int>(std::ceil(extent.y + extent.h)));
  // A named layer that misses the canvas still stores an all-zero mask, so layers clipped to it
  // disappear instead of being painted unclipped.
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
  // Where the layer puts paint: its filled shape, or only the stroke's band when it has no fill.
  auto strokeBand = [&](float d, float grow) {
    const float w = stroke ? stroke->width : 0.0f;
    if (!stroke) return 0.0f;
    switch (stroke->align) {
      case Stroke::Align::Center:
        // The band reaches half the width to either side of the edge, and grow widens it both
        // ways.
        return Coverage(std::abs(d) - w * 0.5f - grow);
      case Stroke::Align::Inside:
        // Takes the shape shrunk by the width away from the shape itself. With width 4 and no
        // grow, a distance of -2 gives 1 - 0 = 1, and -6 gives 1 - 1 = 0.
        return std::max(0.0f, Coverage(d - grow) - Coverage(d + w + grow));
      case Stroke::Align::Outside:
        return std::max(0.0f, Coverage(d - w - grow) - Coverage(d + grow));
    }
    return 0.0f;
  };
  auto silhouetteAt = [&](float d, float grow) {
    // A filled layer casts a solid shadow that includes its outside stroke; without a fill only
    // the stroke's band casts one, so an outline's shadow is hollow.
    return layer.fill ? Coverage(d - outside - grow) : strokeBand(d, grow);
  };

  for (const Shadow& shadow : layer.shadows) {
    const int pad = static_cast<int>(std::ceil(shadow.blur * 3)) + 1;
    const int ox = static_cast<int>(std::lround(shadow.offset.x));
    const int oy = static_cast<int>(std::lround(shadow.offset.y));
    Grid silhouette(rx0 + ox - pad, ry0 + oy - pad, distance.w + 2 * pad, distance.h + 2 * pad);
    for (int y = ry0; y < ry1; ++y) {
      for (int x = rx0; x < rx1; ++x) {
        silhouette(x + ox, y + oy) = silhouetteAt(distance(x, y), shadow.spread) * clipAt(x, y);
      }
    }
    Blur(silhouette, shadow.blur);
    // The padded, offset silhouette may extend past the canvas, so only the overlap is blended.
    for (int y = std::max(0, silhouette.y0); y < std::min(ch, silhouette.y0 + silhouette.h); ++y) {
      for (int x = std::max(0, silhouette.x0); x < std::min(cw, silhouette.x0 + silhouette.w); ++x) {
        canvas_.Blend(x, y, shadow.color, silhouette(x, y) * opacity, layer.blend);
      }
    }
  }

  if (stroke && stroke->align == Stroke::Align::Outside) {
    for (int y = ry0; y < ry1; ++y) {
      for (int x = rx0; x < rx1; ++x) {
        // Under a fill the whole grown shape is painted, so the fill's edge never shows a seam.
        const float d = distance(x, y);
        const float c = (layer.fill ? Coverage(d - outside) : strokeBand(d, 0)) * clipAt(x, y);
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
      // The mask is the bare shape times this layer's own clip, without stroke or opacity, so
      // nested clips accumulate. It is stored even without a fill, which lets an unpainted shape
      // serve as a clip.
      const float c = Coverage(distance(x, y)) * clipAt(x, y);
      if (saved) (*saved)[static_cast<std::size_t>(y) * cw + x] = c;
      if (c > 0 && layer.fill)
        canvas_.Blend(x, y, layer.fill->At({x + 0.5f, y + 0.5f}), c * opacity, layer.blend);
    }
  }

  // Tints the part of the shape that a shifted copy of it leaves uncovered: an offset of 3
  // downwards marks a strip about 3 pixels deep along the top.
  for (const Shadow& inner : layer.innerShadows) {
    const int ox = static_cast<int>(std::lround(inner.offset.x));
    const int oy = static_cast<int>(std::lround(inner.offset.y));
    Grid shifted(rx0, ry0, distance.w, distance.h);
    for (int y = ry0; y < ry1; ++y) {
      for (int x = rx0; x < rx1; ++x) {
        const int sx = x - ox;
        const int sy = y - oy;
        // Adding spread to the distance shrinks the copy, which widens the tinted rim on every
        // side. Sources outside the grid count as outside the shape.
        shifted(x, y) =
            sx >= rx0 && sy >= ry0 && sx < rx1 && sy < ry1 ? Coverage(distance(sx, sy) + inner.spread) : 0.0f;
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

  // These strokes overlap the fill, so they go on last; otherwise the fill and inner shadows would
  // cover or tint them.
  if (stroke && stroke->align != Stroke::Align::Outside) {
    for (int y = ry0; y < ry1; ++y) {
      for (int x = rx0; x < rx1; ++x) {
        const float c = strokeBand(distance(x, y), 0) * clipAt(x, y);
        if (c > 0) canvas_.Blend(x, y, stroke->paint.At({x + 0.5f, y + 0.5f}), c * opacity, layer.blend);
      }
    }
  }
}

}  // namespace tools::art
