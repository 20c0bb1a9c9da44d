/*
 * Lays out thumbnails of sprites on one sheet and writes it as a PNG. Add shrinks each picture at
 * once, stretching a sliced sprite wide first, and stores the result in cells_; Write then draws
 * the cells in the order they were added, so pictures must be added before it is called. Canvas
 * pixels are read as premultiplied colour while Blend is given straight colour, which is why
 * colours are divided by alpha before they are blended.
 */
#include "tools/art/contact_sheet.h"

#include <algorithm>
#include <cmath>

#include "tools/art/layer.h"
#include "tools/art/png_file.h"

namespace tools::art {

namespace {

constexpr int kCellWidth = 236;
constexpr int kCellHeight = 262;
constexpr int kPicture = 212;  // the square each thumbnail fits in
constexpr int kColumns = 8;

// Source x (or y) for a target coordinate of a 9-slice stretched from `from` to `to` pixels.
float SliceSource(float t, float from, float to, float low, float high) {
  // The borders keep their size and only the middle scales. With 100 source pixels, 212 target
  // pixels and borders of 20, t = 10 reads 10, t = 202 reads 90 and t = 106 reads 20 + 86 * 60 /
  // 172 = 50.
  if (t < low) return t;
  if (t > to - high) return from - (to - t);
  const float middleTo = std::max(to - low - high, 1.0f);
  return low + (t - low) * (from - low - high) / middleTo;
}

Rgba Premultiplied(const Canvas& c, float x, float y) {
  const int ix = std::clamp(static_cast<int>(x), 0, c.width() - 1);
  const int iy = std::clamp(static_cast<int>(y), 0, c.height() - 1);
  return c.At(ix, iy);
}

// Area average of the source footprint of each target pixel.
Canvas Shrink(const Canvas& source, int width, int height) {
  Canvas out(width, height);
  const float sx = static_cast<float>(source.width()) / width;
  const float sy = static_cast<float>(source.height()) / height;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      Rgba sum;
      int n = 0;
      // Shrinking 100 pixels to 40 gives steps of 2.5, so target 0 averages columns 0 and 1, and
      // target 1 columns 2 to 4. The max keeps the footprint at least one pixel wide.
      const int x0 = static_cast<int>(x * sx), x1 = std::max(x0 + 1, static_cast<int>((x + 1) * sx));
      const int y0 = static_cast<int>(y * sy), y1 = std::max(y0 + 1, static_cast<int>((y + 1) * sy));
      for (int yy = y0; yy < y1 && yy < source.height(); ++yy) {
        for (int xx = x0; xx < x1 && xx < source.width(); ++xx) {
          const Rgba& p = source.At(xx, yy);
          sum.r += p.r, sum.g += p.g, sum.b += p.b, sum.a += p.a;
          ++n;
        }
      }
      if (n == 0 || sum.a <= 0) continue;
      // Dividing by the summed alpha keeps transparent pixels from darkening the colour: one
      // opaque white and one empty pixel give white at alpha 0.5.
      out.Blend(x, y, {sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, sum.a / n}, 1.0f);
    }
  }
  return out;
}

}  // namespace

void ContactSheet::Add(const SpriteDescription& sprite, const Canvas& canvas) {
  Cell cell;
  cell.label = sprite.path;
  cell.size =
      std::to_string(sprite.width) + "x" + std::to_string(sprite.height) + (sprite.border ? " sliced" : "");
  if (sprite.border) {
    // Stretched to the full cell width, as a wide button or panel would be.
    const glm::vec4 b = *sprite.border;
    // At most 146 pixels high. A sprite 292 high gets shrink 0.5, so it is stretched to 424 wide
    // at full height and then halved to 212 by 146, which keeps the borders in proportion.
    const int h = std::min(sprite.height, kPicture / 2 + 40);
    const float shrink = static_cast<float>(h) / sprite.height;
    const int w = kPicture;
    const float tw = w / shrink;
    Canvas stretched(static_cast<int>(tw), sprite.height);
    for (int y = 0; y < sprite.height; ++y) {
      const float sy = SliceSource(y + 0.5f, sprite.height, sprite.height, b.w, b.y);
      for (int x = 0; x < stretched.width(); ++x) {
        const float sx = SliceSource(x + 0.5f, sprite.width, tw, b.x, b.z);
        const Rgba p = Premultiplied(canvas, sx, sy);
        if (p.a > 0) stretched.Blend(x, y, {p.r / p.a, p.g / p.a, p.b / p.a, p.a}, 1.0f);
      }
    }
    cell.thumbnail = Shrink(stretched, w, h);
  } else {
    // Small pictures are not enlarged; 424 by 100 becomes 212 by 50.
    const float scale = std::min(
        {1.0f, static_cast<float>(kPicture) / sprite.width, static_cast<float>(kPicture) / sprite.height});
    cell.thumbnail = Shrink(canvas, std::max(1, static_cast<int>(sprite.width * scale)),
                            std::max(1, static_cast<int>(sprite.height * scale)));
  }
  cells_.push_back(std::move(cell));
}

bool ContactSheet::Write(const std::string& file, const Font& labelFont) const {
  // Rounds up, so 9 cells take 2 rows, and an empty sheet still has one.
  const int rows = std::max(1, static_cast<int>((cells_.size() + kColumns - 1) / kColumns));
  Canvas sheet(kColumns * kCellWidth, rows * kCellHeight);
  for (int y = 0; y < sheet.height(); ++y) {
    for (int x = 0; x < sheet.width(); ++x) sheet.Blend(x, y, {0.18f, 0.19f, 0.23f, 1}, 1.0f);
  }
  Painter painter(sheet);
  for (std::size_t i = 0; i < cells_.size(); ++i) {
    const Cell& cell = cells_[i];
    const int cx = static_cast<int>(i % kColumns) * kCellWidth + (kCellWidth - kPicture) / 2;
    const int cy = static_cast<int>(i / kColumns) * kCellHeight + 8;
    for (int y = 0; y < kPicture; ++y) {
      for (int x = 0; x < kPicture; ++x) {
        const bool dark = ((x / 12) + (y / 12)) % 2 == 0;
        sheet.Blend(cx + x, cy + y, dark ? Rgba{0.55f, 0.57f, 0.62f, 1} : Rgba{0.68f, 0.70f, 0.75f, 1}, 1.0f);
      }
    }
    const Canvas& t = cell.thumbnail;
    const int ox = cx + (kPicture - t.width()) / 2;
    const int oy = cy + (kPicture - t.height()) / 2;
    for (int y = 0; y < t.height(); ++y) {
      for (int x = 0; x < t.width(); ++x) {
        const Rgba& p = t.At(x, y);
        if (p.a > 0) sheet.Blend(ox + x, oy + y, {p.r / p.a, p.g / p.a, p.b / p.a, p.a}, 1.0f);
      }
    }
    // Long paths keep their last two parts.
    std::string label = cell.label;
    // Searches again from just before the last slash. A path with a single inner slash, or none,
    // gives npos and keeps its whole label.
    const std::size_t slash = label.rfind('/', label.rfind('/') - 1);
    if (label.size() > 30 && slash != std::string::npos) label = "…" + label.substr(slash);
    auto text = [&](const std::string& s, float y, Rgba color) {
      auto contours = labelFont.Outline(DecodeUtf8(s), 15);
      if (contours.empty()) return;
      for (auto& c : contours) {
        // Outline starts the pen at (0, 0), so the points are moved to the cell's left edge and
        // the baseline y.
        for (auto& p : c) p += glm::vec2(cx, y);
      }
      Layer layer;
      layer.shape = MakePath(std::move(contours));
      Paint paint;
      paint.color = color;
      layer.fill = paint;
      painter.Paint(layer);
    };
    text(label, static_cast<float>(cy + kPicture + 18), {0.95f, 0.95f, 0.97f, 1});
    text(cell.size, static_cast<float>(cy + kPicture + 36), {0.65f, 0.78f, 1.0f, 1});
  }
  return WritePng(file, sheet.width(), sheet.height(), sheet.ToRgba8());
}

}  // namespace tools::art
