/*
 * Reads typed values out of sprite descriptions. A missing optional key gives the caller's
 * fallback or a default, while the checks throw a DescriptionError that tells the form expected.
 * Range builds on Pair, and PaintOf and BoxOf use the smaller readers to produce a whole fill or
 * rectangle.
 */
#include "tools/art/json_fields.h"

#include <algorithm>

namespace tools::art {

using nlohmann::json;

float Number(const json& layer, const char* key, float fallback) {
  // A key holding null counts as present, so it fails the number check instead of giving the
  // fallback.
  if (!layer.contains(key)) return fallback;
  if (!layer[key].is_number()) throw DescriptionError(std::string("\"") + key + "\" must be a number");
  return layer[key].get<float>();
}

glm::vec2 Pair(const json& layer, const char* key, glm::vec2 fallback) {
  if (!layer.contains(key)) return fallback;
  const json& v = layer[key];
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
    throw DescriptionError(std::string("\"") + key + "\" must be [x, y]");
  }
  return {v[0].get<float>(), v[1].get<float>()};
}

glm::vec2 Range(const json& node, const char* key, glm::vec2 fallback) {
  if (!node.contains(key)) return fallback;
  // A single number fills both ends: 5 gives (5, 5), while [2, 6] goes through Pair.
  if (node[key].is_number()) return glm::vec2(node[key].get<float>());
  return Pair(node, key, fallback);
}

Rgba ColorOf(const json& value, const char* what) {
  if (value.is_string()) {
    if (auto c = ParseColor(value.get<std::string>())) return *c;
  }
  throw DescriptionError(std::string(what) + ": expected a colour like \"#RRGGBB\" or \"#RRGGBBAA\", got " +
                         value.dump());
}

Paint PaintOf(const json& value, const Box& box) {
  Paint paint;
  // Set before the early return so a plain colour carries the box too; a gradient may replace it
  // below.
  paint.box = box;
  if (value.is_string()) {
    paint.color = ColorOf(value, "fill");
    return paint;
  }
  if (!value.is_object())
    throw DescriptionError("a fill is a colour or {\"linear\": [...]} / {\"radial\": [...]}");
  // When both keys are present, linear wins and radial is ignored.
  const bool linear = value.contains("linear");
  if (!linear && !value.contains("radial"))
    throw DescriptionError("a gradient needs \"linear\" or \"radial\" stops");
  paint.kind = linear ? Paint::Kind::Linear : Paint::Kind::Radial;
  const json& stops = value[linear ? "linear" : "radial"];
  if (!stops.is_array() || stops.empty()) throw DescriptionError("gradient stops must be a non-empty list");
  for (std::size_t i = 0; i < stops.size(); ++i) {
    const json& stop = stops[i];
    if (stop.is_array()) {
      if (stop.size() != 2 || !stop[0].is_number())
        throw DescriptionError("a stop is \"#colour\" or [position, \"#colour\"]");
      paint.stops.push_back({stop[0].get<float>(), ColorOf(stop[1], "gradient stop")});
    } else {
      // Plain stops are spread evenly by index: three land at 0, 0.5 and 1. A stop with its own
      // position still counts in the index, and a lone stop gets 0, which avoids dividing by zero.
      const float at = stops.size() == 1 ? 0.0f : static_cast<float>(i) / (stops.size() - 1);
      paint.stops.push_back({at, ColorOf(stop, "gradient stop")});
    }
  }
  // Written positions may come in any order. The sort is stable, so stops sharing a position keep
  // the order they were listed in.
  std::stable_sort(paint.stops.begin(), paint.stops.end(),
                   [](const ColorStop& a, const ColorStop& b) { return a.at < b.at; });
  paint.angle = Number(value, "angle", 90);
  paint.center = Pair(value, "center", {0.5f, 0.5f});
  paint.radius = Number(value, "radius", 0.5f);
  if (value.contains("box")) {
    const json& b = value["box"];
    if (!b.is_array() || b.size() != 4) throw DescriptionError("gradient \"box\" must be [x, y, w, h]");
    paint.box = {b[0].get<float>(), b[1].get<float>(), b[2].get<float>(), b[3].get<float>()};
  }
  return paint;
}

// The first key found wins, in the order box, inset, center; with none of them the whole canvas is
// used.
Box BoxOf(const json& layer, int width, int height) {
  const Box canvas{0, 0, static_cast<float>(width), static_cast<float>(height)};
  if (layer.contains("box")) {
    const json& b = layer["box"];
    if (!b.is_array() || b.size() != 4 ||
        !std::all_of(b.begin(), b.end(), [](const json& v) { return v.is_number(); })) {
      throw DescriptionError("\"box\" must be [x, y, width, height] in pixels");
    }
    return {b[0].get<float>(), b[1].get<float>(), b[2].get<float>(), b[3].get<float>()};
  }
  if (layer.contains("inset")) {
    const json& v = layer["inset"];
    float l, t, r, b;
    if (v.is_number()) {
      l = t = r = b = v.get<float>();
    } else if (v.is_array() && v.size() == 4 &&
               std::all_of(v.begin(), v.end(), [](const json& n) { return n.is_number(); })) {
      l = v[0].get<float>(), t = v[1].get<float>(), r = v[2].get<float>(), b = v[3].get<float>();
    } else {
      throw DescriptionError("\"inset\" must be a number or [left, top, right, bottom]");
    }
    // On a 100 by 60 canvas, [10, 5, 20, 5] gives x 10, y 5, width 100 - 10 - 20 = 70 and height
    // 50.
    return {l, t, canvas.w - l - r, canvas.h - t - b};
  }
  if (layer.contains("center")) {
    const glm::vec2 c = Pair(layer, "center", {0, 0});
    const glm::vec2 s = Pair(layer, "size", canvas.size());
    // Turns the centre into a corner: centre [50, 30] with size [40, 20] gives x 30, y 20.
    return {c.x - s.x * 0.5f, c.y - s.y * 0.5f, s.x, s.y};
  }
  return canvas;
}

}  // namespace tools::art
