/*
 * Reads TrueType faces through stb_truetype and turns text into polygons in pixels. Load is the
 * way to get a Font, since the constructor is private; Outline then walks the code points, which
 * DecodeUtf8 can supply from UTF-8, flattening each glyph's curves and moving a pen along the
 * line.
 */
#include "tools/art/font.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace tools::art {

namespace {

// Pieces per curve: about one per two pixels of its rough length, at least two.
int Pieces(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  // The length is that of the path a, b, c through the control point, in pixels because Outline
  // scales the points first; 20 pixels give 10 pieces.
  const float length = std::hypot(b.x - a.x, b.y - a.y) + std::hypot(c.x - b.x, c.y - b.y);
  return std::clamp(static_cast<int>(length / 2.0f), 2, 64);
}

}  // namespace

std::shared_ptr<Font> Font::Load(const std::string& path, int index, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open font file " + path;
    return nullptr;
  }
  std::shared_ptr<Font> font(new Font());
  // stbtt_fontinfo keeps a pointer into these bytes, so they are filled before stbtt_InitFont and
  // must not change or move while info_ is in use.
  font->bytes_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  font->info_ = std::make_unique<stbtt_fontinfo>();
  const int offset = stbtt_GetFontOffsetForIndex(font->bytes_.data(), index);
  if (offset < 0 || !stbtt_InitFont(font->info_.get(), font->bytes_.data(), offset)) {
    error = "not a usable TrueType font (face " + std::to_string(index) + "): " + path;
    return nullptr;
  }
  return font;
}

// Defined here, where stbtt_fontinfo is a complete type, because unique_ptr has to delete it.
Font::~Font() = default;

bool Font::HasGlyph(char32_t codepoint) const {
  // Index 0 is what stb_truetype returns for a character the font lacks.
  return stbtt_FindGlyphIndex(info_.get(), static_cast<int>(codepoint)) != 0;
}

std::vector<std::vector<glm::vec2>> Font::Outline(std::u32string_view text, float pixelHeight) const {
  const float scale = stbtt_ScaleForPixelHeight(info_.get(), pixelHeight);
  std::vector<std::vector<glm::vec2>> contours;
  float pen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int codepoint = static_cast<int>(text[i]);
    stbtt_vertex* vertices = nullptr;
    const int count = stbtt_GetCodepointShape(info_.get(), codepoint, &vertices);
    // Font units have y pointing up, so it is negated; pen is already in pixels and is added after
    // scaling.
    auto at = [&](float x, float y) { return glm::vec2(pen + x * scale, -y * scale); };
    glm::vec2 last{0, 0};
    for (int v = 0; v < count; ++v) {
      const stbtt_vertex& vx = vertices[v];
      const glm::vec2 p = at(vx.x, vx.y);
      switch (vx.type) {
        case STBTT_vmove:
          contours.emplace_back();
          contours.back().push_back(p);
          break;
        case STBTT_vline:
          if (!contours.empty()) contours.back().push_back(p);
          break;
        case STBTT_vcurve: {
          if (contours.empty()) break;
          const glm::vec2 c = at(vx.cx, vx.cy);
          const int n = Pieces(last, c, p);
          // Starts at 1 because the contour already ends with the point at t = 0.
          for (int k = 1; k <= n; ++k) {
            const float t = static_cast<float>(k) / n;
            const float u = 1 - t;
            contours.back().push_back(last * (u * u) + c * (2 * u * t) + p * (t * t));
          }
          break;
        }
        case STBTT_vcubic: {
          if (contours.empty()) break;
          const glm::vec2 c1 = at(vx.cx, vx.cy);
          const glm::vec2 c2 = at(vx.cx1, vx.cy1);
          const int n = Pieces(last, c1, p) + Pieces(c1, c2, p);
          for (int k = 1; k <= n; ++k) {
            const float t = static_cast<float>(k) / n;
            const float u = 1 - t;
            contours.back().push_back(last * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) +
                                      p * (t * t * t));
          }
          break;
        }
        default:
          break;
      }
      last = p;
    }
    stbtt_FreeShape(info_.get(), vertices);
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(info_.get(), codepoint, &advance, &bearing);
    pen += advance * scale;
    // Kerning belongs to a pair, so the last character has none.
    if (i + 1 < text.size()) {
      pen += scale * stbtt_GetCodepointKernAdvance(info_.get(), codepoint, static_cast<int>(text[i + 1]));
    }
  }
  // A closing point equal to the first adds nothing; drop it and any degenerate contour.
  std::erase_if(contours, [](std::vector<glm::vec2>& c) {
    // The closing point goes before the count, so a line out and back, A B A, shrinks to two
    // points and is dropped.
    if (c.size() > 1 && c.front() == c.back()) c.pop_back();
    return c.size() < 3;
  });
  return contours;
}

std::u32string DecodeUtf8(std::string_view text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || (extra > 0 && i + extra >= text.size())) {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    // Masks off the length bits of the lead byte. C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const auto cc = static_cast<unsigned char>(text[i + k]);
      if ((cc & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    out.push_back(ok ? cp : U'\uFFFD');
    // After a bad sequence only the lead byte is skipped, so a valid character starting among the
    // following bytes is still decoded.
    i += ok ? extra + 1 : 1;
  }
  return out;
}

}  // namespace tools::art
