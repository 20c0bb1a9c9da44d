#include "tools/art/layer_builder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <stdexcept>

namespace tools::art {

namespace {

using nlohmann::json;

struct BuildError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Same numbers on every machine: the scatter layout is part of the art.
class SplitMix {
 public:
  explicit SplitMix(std::uint64_t seed) : state_(seed) {}
  double Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
  }
  float Between(float lo, float hi) { return lo + static_cast<float>(Next()) * (hi - lo); }

 private:
  std::uint64_t state_;
};

std::string Hex(char32_t c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04X", static_cast<unsigned>(c));
  return buf;
}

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
  std::erase_if(contours, [&](const auto& c) { return SignedArea(c) * largest < 0; });
}

float Number(const json& layer, const char* key, float fallback) {
  if (!layer.contains(key)) return fallback;
  if (!layer[key].is_number()) throw BuildError(std::string("\"") + key + "\" must be a number");
  return layer[key].get<float>();
}

glm::vec2 Pair(const json& layer, const char* key, glm::vec2 fallback) {
  if (!layer.contains(key)) return fallback;
  const json& v = layer[key];
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
    throw BuildError(std::string("\"") + key + "\" must be [x, y]");
  }
  return {v[0].get<float>(), v[1].get<float>()};
}

// [min, max] or one number for both.
glm::vec2 Range(const json& node, const char* key, glm::vec2 fallback) {
  if (!node.contains(key)) return fallback;
  if (node[key].is_number()) return glm::vec2(node[key].get<float>());
  return Pair(node, key, fallback);
}

Rgba ColorOf(const json& value, const char* what) {
  if (value.is_string()) {
    if (auto c = ParseColor(value.get<std::string>())) return *c;
  }
  throw BuildError(std::string(what) + ": expected a colour like \"#RRGGBB\" or \"#RRGGBBAA\", got " + value.dump());
}

Paint PaintOf(const json& value, const Box& box) {
  Paint paint;
  paint.box = box;
  if (value.is_string()) {
    paint.color = ColorOf(value, "fill");
    return paint;
  }
  if (!value.is_object()) throw BuildError("a fill is a colour or {\"linear\": [...]} / {\"radial\": [...]}");
  const bool linear = value.contains("linear");
  if (!linear && !value.contains("radial")) throw BuildError("a gradient needs \"linear\" or \"radial\" stops");
  paint.kind = linear ? Paint::Kind::Linear : Paint::Kind::Radial;
  const json& stops = value[linear ? "linear" : "radial"];
  if (!stops.is_array() || stops.empty()) throw BuildError("gradient stops must be a non-empty list");
  for (std::size_t i = 0; i < stops.size(); ++i) {
    const json& stop = stops[i];
    if (stop.is_array()) {
      if (stop.size() != 2 || !stop[0].is_number()) throw BuildError("a stop is \"#colour\" or [position, \"#colour\"]");
      paint.stops.push_back({stop[0].get<float>(), ColorOf(stop[1], "gradient stop")});
    } else {
      const float at = stops.size() == 1 ? 0.0f : static_cast<float>(i) / (stops.size() - 1);
      paint.stops.push_back({at, ColorOf(stop, "gradient stop")});
    }
  }
  std::stable_sort(paint.stops.begin(), paint.stops.end(),
                   [](const ColorStop& a, const ColorStop& b) { return a.at < b.at; });
  paint.angle = Number(value, "angle", 90);
  paint.center = Pair(value, "center", {0.5f, 0.5f});
  paint.radius = Number(value, "radius", 0.5f);
  if (value.contains("box")) {
    const json& b = value["box"];
    if (!b.is_array() || b.size() != 4) throw BuildError("gradient \"box\" must be [x, y, w, h]");
    paint.box = {b[0].get<float>(), b[1].get<float>(), b[2].get<float>(), b[3].get<float>()};
  }
  return paint;
}

Box BoxOf(const json& layer, int width, int height) {
  const Box canvas{0, 0, static_cast<float>(width), static_cast<float>(height)};
  if (layer.contains("box")) {
    const json& b = layer["box"];
    if (!b.is_array() || b.size() != 4 || !std::all_of(b.begin(), b.end(), [](const json& v) { return v.is_number(); })) {
      throw BuildError("\"box\" must be [x, y, width, height] in pixels");
    }
    return {b[0].get<float>(), b[1].get<float>(), b[2].get<float>(), b[3].get<float>()};
  }
  if (layer.contains("inset")) {
    const json& v = layer["inset"];
    float l, t, r, b;
    if (v.is_number()) {
      l = t = r = b = v.get<float>();
    } else if (v.is_array() && v.size() == 4 && std::all_of(v.begin(), v.end(), [](const json& n) { return n.is_number(); })) {
      l = v[0].get<float>(), t = v[1].get<float>(), r = v[2].get<float>(), b = v[3].get<float>();
    } else {
      throw BuildError("\"inset\" must be a number or [left, top, right, bottom]");
    }
    return {l, t, canvas.w - l - r, canvas.h - t - b};
  }
  if (layer.contains("center")) {
    const glm::vec2 c = Pair(layer, "center", {0, 0});
    const glm::vec2 s = Pair(layer, "size", canvas.size());
    return {c.x - s.x * 0.5f, c.y - s.y * 0.5f, s.x, s.y};
  }
  return canvas;
}

Shadow ShadowOf(const json& v) {
  if (!v.is_object()) throw BuildError("a shadow is {\"offset\": [x, y], \"blur\": s, \"spread\": n, \"color\": ...}");
  Shadow s;
  s.offset = Pair(v, "offset", {0, 0});
  s.blur = Number(v, "blur", 0);
  s.spread = Number(v, "spread", 0);
  if (v.contains("color")) s.color = ColorOf(v["color"], "shadow colour");
  return s;
}

std::vector<Shadow> ShadowsOf(const json& layer, const char* key) {
  std::vector<Shadow> out;
  if (!layer.contains(key)) return out;
  const json& v = layer[key];
  if (v.is_array()) {
    for (const json& s : v) out.push_back(ShadowOf(s));
  } else {
    out.push_back(ShadowOf(v));
  }
  return out;
}

ShapePtr ShapeOf(const json& layer, const Box& box, FontSet& fonts) {
  const std::string kind = layer.value("shape", "rect");
  const float round = Number(layer, "round", 0);
  auto contoured = [&](std::vector<std::vector<glm::vec2>> contours) {
    return Grown(MakePath(std::move(contours)), round);
  };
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
        throw BuildError("\"radius\" must be a number, \"pill\" or [top-left, top-right, bottom-right, bottom-left]");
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
    return contoured(StarContour(inner, static_cast<int>(Number(layer, "points", 5)), Number(layer, "inner", 0.5f)));
  }
  if (kind == "heart") return contoured(HeartContour(inner));
  if (kind == "polygon") {
    if (!layer.contains("points") || !layer["points"].is_array() || layer["points"].size() < 3) {
      throw BuildError("a polygon needs \"points\": at least three [x, y] fractions of its box");
    }
    std::vector<glm::vec2> contour;
    for (const json& p : layer["points"]) {
      if (!p.is_array() || p.size() != 2) throw BuildError("polygon points are [x, y] fractions of the box");
      contour.push_back(inner.At({p[0].get<float>(), p[1].get<float>()}));
    }
    return contoured({contour});
  }
  if (kind == "line") {
    return MakeLine(box.At(Pair(layer, "from", {0, 0.5f})), box.At(Pair(layer, "to", {1, 0.5f})), Number(layer, "width", 4));
  }
  if (kind == "text") {
    const Font& font = fonts.Get(layer.value("font", "sans"));
    std::u32string text;
    if (layer.contains("glyph")) {
      const std::string code = layer["glyph"].is_string() ? layer["glyph"].get<std::string>() : "";
      char* end = nullptr;
      const unsigned long cp = std::strtoul(code.c_str(), &end, 16);
      if (code.empty() || *end != '\0') throw BuildError("\"glyph\" must be a hexadecimal code point like \"f005\"");
      text.push_back(static_cast<char32_t>(cp));
    } else {
      const json& t = layer.value("text", json());
      if (t.is_number_integer()) {
        text = DecodeUtf8(std::to_string(t.get<long long>()));
      } else if (t.is_string()) {
        text = DecodeUtf8(t.get<std::string>());
      } else {
        throw BuildError("a text layer needs \"text\" or \"glyph\"");
      }
    }
    for (char32_t c : text) {
      if (!font.HasGlyph(c)) {
        throw BuildError("font '" + layer.value("font", "sans") + "' has no glyph for U+" + Hex(c));
      }
    }
    const bool fit = layer.value("fit", layer.contains("glyph"));
    const float size = Number(layer, "font_size", box.h);
    auto contours = font.Outline(text, fit ? 256.0f : size);
    if (contours.empty()) return MakePath({});
    if (layer.value("solid", false)) KeepOuterContours(contours);
    if (fit) {
      FitContours(contours, inner);
    } else {
      // Centre the ink across; down, centre by the reference text so a row of digits lines up.
      auto bounds = MakePath(contours)->Extent();
      Box reference = bounds;
      if (layer.contains("ref")) reference = MakePath(font.Outline(DecodeUtf8(layer.value("ref", "")), size))->Extent();
      const glm::vec2 shift{box.center().x - bounds.center().x, box.center().y - reference.center().y};
      for (auto& c : contours) {
        for (glm::vec2& p : c) p += shift;
      }
    }
    return contoured(std::move(contours));
  }
  if (kind == "wave") {
    return MakeWave(box, box.y + Number(layer, "baseline", 0.5f) * box.h, Number(layer, "amplitude", 20),
                    Number(layer, "period", 200), Number(layer, "phase", 0) * 3.14159265f / 180.0f);
  }
  if (kind == "stripes") return MakeStripes(box, Number(layer, "angle", 45), Number(layer, "period", 40), Number(layer, "width", 20));
  if (kind == "dots") return MakeDots(box, Number(layer, "period", 40), Number(layer, "radius", 6), layer.value("stagger", true));
  if (kind == "rays") {
    return MakeRays(box, box.At(Pair(layer, "focus", {0.5f, 0.5f})), static_cast<int>(Number(layer, "count", 12)),
                    Number(layer, "share", 0.5f), Number(layer, "angle", 0));
  }
  throw BuildError("unknown shape '" + kind + "'");
}

const std::set<std::string>& KnownKeys() {
  static const std::set<std::string> keys{
      "name", "shape", "box", "inset", "center", "size", "radius", "thickness", "points", "inner", "round",
      "from", "to", "width", "font", "text", "glyph", "fit", "ref", "font_size", "solid", "baseline", "amplitude", "period",
      "phase", "angle", "stagger", "count", "share", "fill", "focus", "rotate", "pivot", "grow", "opacity", "stroke",
      "shadow", "inner_shadow", "clip", "blend", "picture", "comment"};
  return keys;
}

Layer LayerOf(const json& node, int width, int height, FontSet& fonts, const std::set<std::string>& names,
              const PictureSource& pictures) {
  if (!node.is_object()) throw BuildError("a layer must be an object");
  for (auto it = node.begin(); it != node.end(); ++it) {
    if (!KnownKeys().contains(it.key())) throw BuildError("unknown key '" + it.key() + "'");
  }
  Layer layer;
  const Box box = BoxOf(node, width, height);
  if (node.contains("picture")) {
    if (!node["picture"].is_string() || !pictures) throw BuildError("\"picture\" names another sprite by its path");
    layer.picture = pictures(node["picture"].get<std::string>());
    layer.pictureBox = box;
    layer.name = node.value("name", "");
    layer.opacity = Number(node, "opacity", 1);
    layer.shadows = ShadowsOf(node, "shadow");
    layer.clip = node.value("clip", "");
    if (!layer.clip.empty() && !names.contains(layer.clip)) {
      throw BuildError("\"clip\": no earlier layer is named '" + layer.clip + "'");
    }
    return layer;
  }
  ShapePtr shape = ShapeOf(node, box, fonts);
  shape = Grown(shape, Number(node, "grow", 0));
  shape = Rotated(shape, box.At(Pair(node, "pivot", {0.5f, 0.5f})), Number(node, "rotate", 0));
  layer.shape = shape;
  layer.name = node.value("name", "");
  const json fill = node.value("fill", json("#FFFFFF"));
  if (!(fill.is_string() && fill.get<std::string>() == "none")) layer.fill = PaintOf(fill, box);
  layer.opacity = Number(node, "opacity", 1);
  if (node.contains("stroke")) {
    const json& s = node["stroke"];
    if (!s.is_object()) throw BuildError("\"stroke\" is {\"width\": n, \"color\": ..., \"align\": \"outside\"}");
    Stroke stroke;
    stroke.width = Number(s, "width", 2);
    stroke.paint = PaintOf(s.value("color", json("#000000")), box);
    const std::string align = s.value("align", "outside");
    if (align == "outside") stroke.align = Stroke::Align::Outside;
    else if (align == "inside") stroke.align = Stroke::Align::Inside;
    else if (align == "center") stroke.align = Stroke::Align::Center;
    else throw BuildError("stroke \"align\" is outside, inside or center");
    layer.stroke = stroke;
  }
  layer.shadows = ShadowsOf(node, "shadow");
  layer.innerShadows = ShadowsOf(node, "inner_shadow");
  layer.clip = node.value("clip", "");
  if (!layer.clip.empty() && !names.contains(layer.clip)) {
    throw BuildError("\"clip\": no earlier layer is named '" + layer.clip + "'");
  }
  const std::string blend = node.value("blend", "normal");
  if (blend == "add") layer.blend = BlendMode::Add;
  else if (blend != "normal") throw BuildError("\"blend\" is normal or add");
  return layer;
}

// {"scatter": {...}}: many copies of one layer at seeded random places, sizes, turns and fills.
void Scatter(const json& node, int width, int height, FontSet& fonts, std::set<std::string>& names,
             const PictureSource& pictures, std::vector<Layer>& out) {
  const json& s = node["scatter"];
  if (!s.is_object() || !s.contains("layer")) throw BuildError("\"scatter\" needs a \"layer\" to copy");
  SplitMix random(static_cast<std::uint64_t>(Number(s, "seed", 1)));
  const Box area = BoxOf(s, width, height);
  const int count = static_cast<int>(Number(s, "count", 10));
  const glm::vec2 size = Range(s, "size", {20, 40});
  const glm::vec2 turn = Range(s, "rotate", {0, 0});
  const glm::vec2 opacity = Range(s, "opacity", {1, 1});
  const json fills = s.value("fills", json::array());
  // A jittered grid spreads copies evenly while keeping them irregular.
  const int columns = std::max(1, static_cast<int>(std::round(std::sqrt(count * area.w / std::max(area.h, 1.0f)))));
  const int rows = std::max(1, (count + columns - 1) / columns);
  const float jitter = Number(s, "jitter", 0.8f);
  for (int i = 0; i < count; ++i) {
    const float cx = area.x + area.w * (i % columns + 0.5f + (static_cast<float>(random.Next()) - 0.5f) * jitter) / columns;
    const float cy = area.y + area.h * (i / columns + 0.5f + (static_cast<float>(random.Next()) - 0.5f) * jitter) / rows;
    const float side = random.Between(size.x, size.y);
    json copy = s["layer"];
    copy.erase("box");
    copy.erase("inset");
    copy["center"] = {cx, cy};
    copy["size"] = {side, side};
    copy["rotate"] = random.Between(turn.x, turn.y) + copy.value("rotate", 0.0f);
    copy["opacity"] = random.Between(opacity.x, opacity.y) * copy.value("opacity", 1.0f);
    if (!fills.empty()) copy["fill"] = fills[static_cast<std::size_t>(random.Next() * fills.size()) % fills.size()];
    out.push_back(LayerOf(copy, width, height, fonts, names, pictures));
  }
}

}  // namespace

const Font& FontSet::Get(const std::string& name) {
  std::lock_guard lock(mutex_);
  if (auto it = loaded_.find(name); it != loaded_.end()) return *it->second;
  auto file = files_.find(name);
  if (file == files_.end()) throw std::runtime_error("unknown font '" + name + "' (the manifest lists the fonts)");
  std::string error;
  auto font = Font::Load(file->second.file, file->second.face, error);
  if (!font) throw std::runtime_error("font '" + name + "': " + error);
  loaded_[name] = font;
  return *font;
}

std::vector<Layer> BuildLayers(const SpriteDescription& sprite, FontSet& fonts, const PictureSource& pictures) {
  std::vector<Layer> layers;
  std::set<std::string> names;
  for (std::size_t i = 0; i < sprite.layers.size(); ++i) {
    const json& node = sprite.layers[i];
    try {
      if (node.is_object() && node.contains("scatter")) {
        Scatter(node, sprite.width, sprite.height, fonts, names, pictures, layers);
      } else {
        layers.push_back(LayerOf(node, sprite.width, sprite.height, fonts, names, pictures));
        if (!layers.back().name.empty()) names.insert(layers.back().name);
      }
    } catch (const json::exception& e) {
      throw std::runtime_error("layers[" + std::to_string(i) + "]: " + e.what());
    } catch (const std::runtime_error& e) {
      throw std::runtime_error("layers[" + std::to_string(i) + "]: " + e.what());
    }
  }
  return layers;
}

}  // namespace tools::art
