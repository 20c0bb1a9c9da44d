/*
 * Turns JSON layer nodes into Layer values, one per plain node and many per scatter node,
 * rejecting unknown keys and unusable values by throwing. BuildLayers walks the nodes in order and
 * gathers the names seen so far, which LayerOf uses to refuse a clip that names no earlier layer.
 * Scatter edits a fresh copy of its template for each item and passes it through LayerOf, so
 * copies obey the same rules as plain layers. BuildLayers puts the layer index in front of the
 * errors these readers raise.
 */
#include "tools/art/layer_builder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <stdexcept>

#include "tools/art/json_fields.h"
#include "tools/art/shape_reader.h"

namespace tools::art {

namespace {

using nlohmann::json;

// Same numbers on every machine: the scatter layout is part of the art.
class SplitMix {
 public:
  explicit SplitMix(std::uint64_t seed) : state_(seed) {}
  // Returns a value in [0, 1). The shift by 11 keeps 53 bits, which a double holds exactly, and
  // the factor is 1 / 2^53. Unsigned overflow wraps by definition, so the steps give the same
  // result everywhere.
  double Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
  }
  // Makes one draw even when lo equals hi, so fixing a range does not disturb the values drawn
  // after it.
  float Between(float lo, float hi) { return lo + static_cast<float>(Next()) * (hi - lo); }

 private:
  std::uint64_t state_;
};

Shadow ShadowOf(const json& v) {
  if (!v.is_object())
    throw DescriptionError("a shadow is {\"offset\": [x, y], \"blur\": s, \"spread\": n, \"color\": ...}");
  Shadow s;
  s.offset = Pair(v, "offset", {0, 0});
  s.blur = Number(v, "blur", 0);
  s.spread = Number(v, "spread", 0);
  // Without a colour the default from Shadow stays, a translucent black.
  if (v.contains("color")) s.color = ColorOf(v["color"], "shadow colour");
  return s;
}

// Accepts a single shadow object or an array of them; a missing key means no shadows.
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

// LayerOf checks against this set so that a misspelt key fails instead of being ignored. A new
// layer key must be added here too. "scatter" is absent, so a scatter nested inside another's
// template is refused.
const std::set<std::string>& KnownKeys() {
  static const std::set<std::string> keys{
      "name",   "shape",        "box",   "inset",    "center",    "size",   "radius", "thickness", "points",
      "inner",  "round",        "from",  "to",       "width",     "font",   "text",   "glyph",     "fit",
      "ref",    "font_size",    "solid", "baseline", "amplitude", "period", "phase",  "angle",     "stagger",
      "count",  "share",        "fill",  "focus",    "rotate",    "pivot",  "grow",   "opacity",   "stroke",
      "shadow", "inner_shadow", "clip",  "blend",    "picture",   "comment"};
  return keys;
}

Layer LayerOf(const json& node, int width, int height, FontSet& fonts, const std::set<std::string>& names,
              const PictureSource& pictures) {
  if (!node.is_object()) throw DescriptionError("a layer must be an object");
  for (auto it = node.begin(); it != node.end(); ++it) {
    if (!KnownKeys().contains(it.key())) throw DescriptionError("unknown key '" + it.key() + "'");
  }
  Layer layer;
  const Box box = BoxOf(node, width, height);
  if (node.contains("picture")) {
    // pictures is empty when BuildLayers is called with its default argument, and picture layers
    // are then refused.
    if (!node["picture"].is_string() || !pictures)
      throw DescriptionError("\"picture\" names another sprite by its path");
    layer.picture = pictures(node["picture"].get<std::string>());
    layer.pictureBox = box;
    layer.name = node.value("name", "");
    layer.opacity = Number(node, "opacity", 1);
    layer.shadows = ShadowsOf(node, "shadow");
    layer.clip = node.value("clip", "");
    if (!layer.clip.empty() && !names.contains(layer.clip)) {
      throw DescriptionError("\"clip\": no earlier layer is named '" + layer.clip + "'");
    }
    return layer;
  }
  ShapePtr shape = ShapeOf(node, box, fonts);
  // Growing comes before turning. The pivot is a fraction of the layer's original box, so the
  // default turns the shape about the middle of that box.
  shape = Grown(shape, Number(node, "grow", 0));
  shape = Rotated(shape, box.At(Pair(node, "pivot", {0.5f, 0.5f})), Number(node, "rotate", 0));
  layer.shape = shape;
  layer.name = node.value("name", "");
  // A missing fill means white; only the string "none" leaves the layer unfilled, for a bare
  // outline or a shape used just for clipping.
  const json fill = node.value("fill", json("#FFFFFF"));
  if (!(fill.is_string() && fill.get<std::string>() == "none")) layer.fill = PaintOf(fill, box);
  layer.opacity = Number(node, "opacity", 1);
  if (node.contains("stroke")) {
    const json& s = node["stroke"];
    if (!s.is_object())
      throw DescriptionError("\"stroke\" is {\"width\": n, \"color\": ..., \"align\": \"outside\"}");
    Stroke stroke;
    stroke.width = Number(s, "width", 2);
    stroke.paint = PaintOf(s.value("color", json("#000000")), box);
    const std::string align = s.value("align", "outside");
    if (align == "outside")
      stroke.align = Stroke::Align::Outside;
    else if (align == "inside")
      stroke.align = Stroke::Align::Inside;
    else if (align == "center")
      stroke.align = Stroke::Align::Center;
    else
      throw DescriptionError("stroke \"align\" is outside, inside or center");
    layer.stroke = stroke;
  }
  layer.shadows = ShadowsOf(node, "shadow");
  layer.innerShadows = ShadowsOf(node, "inner_shadow");
  layer.clip = node.value("clip", "");
  // BuildLayers adds a layer's name only after this function returns, so a layer cannot clip to
  // itself.
  if (!layer.clip.empty() && !names.contains(layer.clip)) {
    throw DescriptionError("\"clip\": no earlier layer is named '" + layer.clip + "'");
  }
  const std::string blend = node.value("blend", "normal");
  if (blend == "add")
    layer.blend = BlendMode::Add;
  else if (blend != "normal")
    throw DescriptionError("\"blend\" is normal or add");
  return layer;
}

// {"scatter": {...}}: many copies of one layer at seeded random places, sizes, turns and fills.
void Scatter(const json& node, int width, int height, FontSet& fonts, std::set<std::string>& names,
             const PictureSource& pictures, std::vector<Layer>& out) {
  const json& s = node["scatter"];
  if (!s.is_object() || !s.contains("layer")) throw DescriptionError("\"scatter\" needs a \"layer\" to copy");
  SplitMix random(static_cast<std::uint64_t>(Number(s, "seed", 1)));
  const Box area = BoxOf(s, width, height);
  const int count = static_cast<int>(Number(s, "count", 10));
  const glm::vec2 size = Range(s, "size", {20, 40});
  const glm::vec2 turn = Range(s, "rotate", {0, 0});
  const glm::vec2 opacity = Range(s, "opacity", {1, 1});
  const json fills = s.value("fills", json::array());
  // A jittered grid spreads copies evenly while keeping them irregular.
  const int columns =
      std::max(1, static_cast<int>(std::round(std::sqrt(count * area.w / std::max(area.h, 1.0f)))));
  // Rounds up so that every copy has a cell. For 10 copies over 200 x 100, the square root of 20
  // rounds to 4 columns, giving 3 rows filled 4, 4 and 2.
  const int rows = std::max(1, (count + columns - 1) / columns);
  const float jitter = Number(s, "jitter", 0.8f);
  for (int i = 0; i < count; ++i) {
    // Starts from the middle of the cell. A jitter of 0.8 moves a copy by at most 0.4 of a cell
    // either way, so its centre stays in its own cell.
    const float cx = area.x + area.w *
                                  (i % columns + 0.5f + (static_cast<float>(random.Next()) - 0.5f) * jitter) /
                                  columns;
    const float cy =
        area.y + area.h * (i / columns + 0.5f + (static_cast<float>(random.Next()) - 0.5f) * jitter) / rows;
    // Draws follow a fixed order: x, y, size, turn, opacity, then fill. Adding or moving one
    // changes the layout for every existing seed.
    const float side = random.Between(size.x, size.y);
    json copy = s["layer"];
    // These are the other ways to place a layer, so they are removed to leave the computed centre
    // and size in charge.
    copy.erase("box");
    copy.erase("inset");
    copy["center"] = {cx, cy};
    copy["size"] = {side, side};
    // The draw adds to the template's own turn, while opacity below is multiplied: 0.5 drawn over
    // 0.8 gives 0.4. The right side is evaluated before copy["rotate"] can create the key, so
    // value() still sees the template's setting.
    copy["rotate"] = random.Between(turn.x, turn.y) + copy.value("rotate", 0.0f);
    copy["opacity"] = random.Between(opacity.x, opacity.y) * copy.value("opacity", 1.0f);
    if (!fills.empty())
      copy["fill"] = fills[static_cast<std::size_t>(random.Next() * fills.size()) % fills.size()];
    // Names of copies are not added to names, so a later layer cannot clip to one through them.
    out.push_back(LayerOf(copy, width, height, fonts, names, pictures));
  }
}

}  // namespace

std::vector<Layer> BuildLayers(const SpriteDescription& sprite, FontSet& fonts,
                               const PictureSource& pictures) {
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
      // The JSON library's exceptions do not derive from std::runtime_error, so they need their
      // own handler to get the index prefix.
      throw std::runtime_error("layers[" + std::to_string(i) + "]: " + e.what());
    } catch (const std::runtime_error& e) {
      throw std::runtime_error("layers[" + std::to_string(i) + "]: " + e.what());
    }
  }
  return layers;
}

}  // namespace tools::art
