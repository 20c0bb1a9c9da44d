#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

namespace tools::art {

// Axis-aligned box in canvas pixels, y down.
struct Box {
  float x = 0;
  float y = 0;
  float w = 0;
  float h = 0;

  glm::vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  glm::vec2 size() const { return {w, h}; }
  // The point at fractions (fx, fy) of the box.
  glm::vec2 At(glm::vec2 f) const { return {x + f.x * w, y + f.y * h}; }
  Box Grown(float by) const { return {x - by, y - by, w + 2 * by, h + 2 * by}; }
};

// A filled region described by its signed distance: negative inside, in pixels. Anti-aliasing,
// outlines, growth and shadows all come from that one number.
class Shape {
 public:
  virtual ~Shape() = default;
  virtual float Distance(glm::vec2 p) const = 0;
  // Where the shape has ink; nothing lies outside it.
  virtual Box Extent() const = 0;
};

using ShapePtr = std::shared_ptr<const Shape>;

// Rounded rectangle; radii per corner: top-left, top-right, bottom-right, bottom-left.
ShapePtr MakeRoundRect(const Box& box, glm::vec4 radii);
ShapePtr MakeEllipse(const Box& box);
// A band of the given thickness just inside the ellipse of the box.
ShapePtr MakeRing(const Box& box, float thickness);
// Closed polygons (nonzero winding), points in pixels.
ShapePtr MakePath(std::vector<std::vector<glm::vec2>> contours);
// A round-capped line.
ShapePtr MakeLine(glm::vec2 from, glm::vec2 to, float width);
// Region below a horizontal sine curve: y = baseline + amplitude * sin(2 pi x / period + phase).
ShapePtr MakeWave(const Box& box, float baseline, float amplitude, float period, float phase);
// Parallel bands across the box, at an angle in degrees.
ShapePtr MakeStripes(const Box& box, float angle, float period, float width);
// A grid of round dots, every other row shifted by half a period when staggered.
ShapePtr MakeDots(const Box& box, float period, float radius, bool staggered);
// Sectors radiating from a centre; `fill` is the share of each sector that is lit.
ShapePtr MakeRays(const Box& box, glm::vec2 center, int count, float fill, float angle);

// Wrappers.
ShapePtr Rotated(ShapePtr shape, glm::vec2 pivot, float degrees);
ShapePtr Grown(ShapePtr shape, float by);
ShapePtr Clipped(ShapePtr shape, const Box& box);

// Contours of well-known figures fitted into a box (keeping their proportions, centred).
std::vector<std::vector<glm::vec2>> StarContour(const Box& box, int points, float inner);
std::vector<std::vector<glm::vec2>> HeartContour(const Box& box);
// Moves and scales contours so that their bounds are centred in the box, as large as fits.
void FitContours(std::vector<std::vector<glm::vec2>>& contours, const Box& box);

}  // namespace tools::art
