/*
 * Turns one JSON layer into a shape by branching on its "shape" field, with defaults for most
 * missing fields. Simple figures go straight to their factory, while stars, hearts, polygons and
 * text become contours and share one last step that rounds their corners. Text is outlined by a
 * font first and then either scaled to the box or moved into place at its own size. Descriptions
 * that make no sense end in a DescriptionError.
 */
#include "tools/art/shape_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "tools/art/json_fields.h"

namespace tools::art {

namespace {

using nlohmann::json;

// Pads to at least four digits, so 0x41 prints as 0041; larger code points simply come out longer.
std::string Hex(char32_t c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04X", static_cast<unsigned>(c));
  return buf;
}

// The shoelace sum. Its sign tells the winding direction and its size the area: the unit square
// (0,0), (1,0), (1,1), (0,1) gives 1, and the reverse order -1. An empty contour gives 0.
float SignedArea(const std::vector<glm::vec2>& contour) {
  float area = 0;
  for (std::size_t i = 0, j = contour.size() - 1; i < contour.size(); j = i++) {
    area += contour[j].x * contour[i].y - contour[i].x * contour[j].y;
  }
  return area * 0.5f;
}

// Drops the holes (contours wound against the largest one): an outlined icon becomes its filled
// silhouette.
void KeepOuterContours(std::vector<std::vector<glm::vec2>>& contours) {
  float largest = 0;
  for (const auto& c : contours) {
    const float a = SignedArea(c);
    if (std::abs(a) > std::abs(largest)) largest = a;
  }
  // A negative product means opposite winding. Contours with zero area are kept, and so is an
  // island inside a hole, which winds like the outer one.
  std::erase_if(contours, [&](const auto& c) { return SignedArea(c) * largest < 0; });
}

}  // namespace

ShapePtr ShapeOf(const json& layer, const Box& box, FontSet& fonts) {
  const std::string kind = layer.value("shape", "rect");
  const float round = Number(layer, "round", 0);
  auto contoured = [&](std::vector<std::vector<glm::vec2>> contours) {
    return Grown(MakePath(std::move(contours)), round);
  };
  // Contours are built in a box smaller by the rounding and then grown by the same amount, so the
  // result still fits: 100 pixels with round 4 are drawn at 92 and grow back to 100.
  const Box inner = box.Grown(-round);
  if (kind == "rect") {
    glm::vec4 radii(0);
    if (layer.contains("radius")) {
      const json& r = layer["radius"];
      if (r.is_string() && r.get<std::string>() == "pill") {
        radii = glm::vec4(std::min(box.w, box.h) * 0.5f);
      } else if (r.is_number()) {
        radii = glm::vec4(r.get<float>());
      } else if (r.is_array() && r.size() == 4) {
        radii = {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
      } else {
        throw DescriptionError(
            "\"radius\" must be a number, \"pill\" or [top-left, top-right, bottom-right, bottom-left]");
      }
    }
    return MakeRoundRect(box, radii);
  }
  if (kind == "ellipse") return MakeEllipse(box);
  if (kind == "circle") {
    const float d = std::min(box.w, box.h);
    return MakeEllipse({box.center().x - d * 0.5f, box.center().y - d * 0.5f, d, d});
  }
  if (kind == "ring") return MakeRing(box, Number(layer, "thickness", 4));
  if (kind == "star") {
    return contoured(
        StarContour(inner, static_cast<int>(Number(layer, "points", 5)), Number(layer, "inner", 0.5f)));
  }
  if (kind == "heart") return contoured(HeartContour(inner));
  if (kind == "polygon") {
    if (!layer.contains("points") || !layer["points"].is_array() || layer["points"].size() < 3) {
      throw DescriptionError("a polygon needs \"points\": at least three [x, y] fractions of its box");
    }
    std::vector<glm::vec2> contour;
    for (const json& p : layer["points"]) {
      if (!p.is_array() || p.size() != 2)
        throw DescriptionError("polygon points are [x, y] fractions of the box");
      // Fractions are not limited to 0..1, so a polygon may reach beyond its box.
      contour.push_back(inner.At({p[0].get<float>(), p[1].get<float>()}));
    }
    return contoured({contour});
  }
  if (kind == "line") {
    return MakeLine(box.At(Pair(layer, "from", {0, 0.5f})), box.At(Pair(layer, "to", {1, 0.5f})),
                    Number(layer, "width", 4));
  }
  if (kind == "text") {
    const Font& font = fonts.Get(layer.value("font", "sans"));
    std::u32string text;
    if (layer.contains("glyph")) {
      const std::string code = layer["glyph"].is_string() ? layer["glyph"].get<std::string>() : "";
      char* end = nullptr;
      const unsigned long cp = std::strtoul(code.c_str(), &end, 16);
      // The whole string has to be consumed: "f005" passes, "f0zz" stops at the z and is refused.
      // A "glyph" that is not a string arrives here as empty and fails the same way.
      if (code.empty() || *end != '\0')
        throw DescriptionError("\"glyph\" must be a hexadecimal code point like \"f005\"");
      text.push_back(static_cast<char32_t>(cp));
    } else {
      const json& t = layer.value("text", json());
      // Whole numbers are accepted as text because a variable standing alone as "$name" keeps its
      // number type.
      if (t.is_number_integer()) {
        text = DecodeUtf8(std::to_string(t.get<long long>()));
      } else if (t.is_string()) {
        text = DecodeUtf8(t.get<std::string>());
      } else {
        throw DescriptionError("a text layer needs \"text\" or \"glyph\"");
      }
    }
    // Checked before outlining, so that a missing character stops with its code point in the
    // message.
    for (char32_t c : text) {
      if (!font.HasGlyph(c)) {
        throw DescriptionError("font '" + layer.value("font", "sans") + "' has no glyph for U+" + Hex(c));
      }
    }
    const bool fit = layer.value("fit", layer.contains("glyph"));
    const float size = Number(layer, "font_size", box.h);
    // When fitting, the size is just a working scale, since FitContours rescales the result to the
    // box.
    auto contours = font.Outline(text, fit ? 256.0f : size);
    // Text without outlines gives an empty path, which is outside everywhere, so the layer draws
    // nothing.
    if (contours.empty()) return MakePath({});
    if (layer.value("solid", false)) KeepOuterContours(contours);
    if (fit) {
      FitContours(contours, inner);
    } else {
      // Centre the ink across; down, centre by the reference text so a row of digits lines up.
      auto bounds = MakePath(contours)->Extent();
      Box reference = bounds;
      // The reference is outlined at the same size as the text, so its centre is comparable.
      // Layers with the same "ref", size, font and box get the same vertical shift whatever their
      // own text is.
      if (layer.contains("ref"))
        reference = MakePath(font.Outline(DecodeUtf8(layer.value("ref", "")), size))->Extent();
      const glm::vec2 shift{box.center().x - bounds.center().x, box.center().y - reference.center().y};
      for (auto& c : contours) {
        for (glm::vec2& p : c) p += shift;
      }
    }
    return contoured(std::move(contours));
  }
  if (kind == "wave") {
    // The units differ: baseline is a fraction of the box height, amplitude and period are pixels,
    // and phase is in degrees. A box at y 100 with height 200 and baseline 0.5 puts the curve
    // around y 200.
    return MakeWave(box, box.y + Number(layer, "baseline", 0.5f) * box.h, Number(layer, "amplitude", 20),
                    Number(layer, "period", 200), Number(layer, "phase", 0) * 3.14159265f / 180.0f);
  }
  if (kind == "stripes")
    return MakeStripes(box, Number(layer, "angle", 45), Number(layer, "period", 40),
                       Number(layer, "width", 20));
  if (kind == "dots")
    return MakeDots(box, Number(layer, "period", 40), Number(layer, "radius", 6),
                    layer.value("stagger", true));
  if (kind == "rays") {
    return MakeRays(box, box.At(Pair(layer, "focus", {0.5f, 0.5f})),
                    static_cast<int>(Number(layer, "count", 12)), Number(layer, "share", 0.5f),
                    Number(layer, "angle", 0));
  }
  throw DescriptionError("unknown shape '" + kind + "'");
}

}  // namespace tools::art
