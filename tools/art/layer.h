#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/art/canvas.h"
#include "tools/art/paint.h"
#include "tools/art/shape.h"

namespace tools::art {

// A soft copy of the silhouette: a drop shadow or glow under the layer, or an inner shadow
// (a bevel, when light and offset upwards) inside its fill.
struct Shadow {
  glm::vec2 offset{0, 0};
  float blur = 0;    // Gaussian sigma in pixels
  float spread = 0;  // grows (drop) or shrinks (inner) the silhouette first
  Rgba color{0, 0, 0, 0.35f};
};

struct Stroke {
  enum class Align { Outside, Inside, Center };
  float width = 0;
  Paint paint;
  Align align = Align::Outside;
};

// One painted shape. Order of painting: drop shadows, outside stroke, fill, inner shadows,
// inside / centred stroke.
struct Layer {
  std::string name;  // later layers may clip to this layer's fill
  ShapePtr shape;
  std::optional<Paint> fill;
  float opacity = 1;
  std::optional<Stroke> stroke;
  std::vector<Shadow> shadows;
  std::vector<Shadow> innerShadows;
  std::string clip;
  BlendMode blend = BlendMode::Normal;
  // Instead of a shape: another finished picture drawn scaled into `pictureBox` (with its shadows,
  // opacity and clip; strokes and fills do not apply).
  std::shared_ptr<const Canvas> picture;
  Box pictureBox;
};

// Paints layers in order onto one canvas and keeps the named fills for clipping.
class Painter {
 public:
  explicit Painter(Canvas& canvas) : canvas_(canvas) {}
  // A clip name that no earlier layer carries is a description error caught before painting.
  void Paint(const Layer& layer);

 private:
  void PaintPicture(const Layer& layer);
  Canvas& canvas_;
  std::map<std::string, std::vector<float>> masks_;
};

}  // namespace tools::art
