/*
 * Builds 2D shapes as signed distance functions and hands them out as shared pointers to const, so
 * callers work through Distance and Extent alone. A primitive measures from its own box, curve or
 * segments, while the wrappers hold an inner shape and alter the point going in or the number
 * coming out, which lets them be nested. Patterns are cut to their box by taking the larger of two
 * distances, which is an intersection. The contour helpers produce plain point lists that can be
 * fed to the polygon shape. No shape changes after construction.
 */
#include "tools/art/shape.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec4.hpp>
#include <limits>

namespace tools::art {

namespace {

constexpr float kPi = 3.14159265358979f;

// The extremes start inverted, so when there are no points at all x0 stays above x1 and the result
// is the zero box instead of an infinite one.
Box BoundsOf(const std::vector<std::vector<glm::vec2>>& contours) {
  float x0 = std::numeric_limits<float>::max(), y0 = x0;
  float x1 = -x0, y1 = -x0;
  for (const auto& contour : contours) {
    for (glm::vec2 p : contour) {
      x0 = std::min(x0, p.x);
      y0 = std::min(y0, p.y);
      x1 = std::max(x1, p.x);
      y1 = std::max(y1, p.y);
    }
  }
  if (x0 > x1) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

// q is how far p lies beyond the box's edges on each axis, negative within. Outside, the positive
// parts form the distance; inside, the axis nearest to an edge decides. For a 10 by 10 box at the
// origin, (13, 14) gives q = (3, 4) and 5, while (5, 1) gives q = (-5, -4) and -4.
float BoxDistance(const Box& box, glm::vec2 p) {
  const glm::vec2 q = glm::abs(p - box.center()) - box.size() * 0.5f;
  return glm::length(glm::max(q, glm::vec2(0))) + std::min(std::max(q.x, q.y), 0.0f);
}

class RoundRect final : public Shape {
 public:
  RoundRect(const Box& box, glm::vec4 radii) : box_(box) {
    const float limit = std::min(box.w, box.h) * 0.5f;
    // A corner circle may reach at most half the shorter side, or opposite corners would overlap.
    // In a 40 by 20 box a radius of 50 becomes 10.
    for (int i = 0; i < 4; ++i) radii_[i] = std::clamp(radii[i], 0.0f, limit);
  }
  float Distance(glm::vec2 p) const override {
    glm::vec2 local = p - box_.center();
    // Corner order is top-left, top-right, bottom-right, bottom-left with y down.
    float r = local.x < 0 ? (local.y < 0 ? radii_[0] : radii_[3]) : (local.y < 0 ? radii_[1] : radii_[2]);
    // Adding r moves the edges in to the centre of the corner's circle; the r subtracted at the
    // end puts the rounded outline back at the box.
    const glm::vec2 q = glm::abs(local) - box_.size() * 0.5f + glm::vec2(r);
    return glm::length(glm::max(q, glm::vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
  }
  Box Extent() const override { return box_; }

 private:
  Box box_;
  float radii_[4];
};

class Ellipse final : public Shape {
 public:
  explicit Ellipse(const Box& box) : box_(box), radius_(box.size() * 0.5f) {}
  float Distance(glm::vec2 p) const override {
    const glm::vec2 local = p - box_.center();
    // A flat ellipse has no inside, and returning here also keeps the divisions below from
    // dividing by zero.
    if (radius_.x <= 0 || radius_.y <= 0) return std::numeric_limits<float>::max();
    if (std::abs(radius_.x - radius_.y) < 1e-3f) return glm::length(local) - radius_.x;
    // First-order distance: the implicit value over its gradient, exact enough near the edge.
    const glm::vec2 q = local / radius_;
    const float k0 = glm::length(q);
    const float k1 = glm::length(local / (radius_ * radius_));
    // At the centre both lengths go to zero and the quotient is undefined; the nearest edge there
    // is the shorter radius away.
    if (k1 < 1e-6f) return -std::min(radius_.x, radius_.y);
    // With radii (20, 10) and a local point (22, 0), k0 is 1.1 and k1 is 0.055, which gives 1.1 *
    // 0.1 / 0.055 = 2, the true gap.
    return k0 * (k0 - 1.0f) / k1;
  }
  Box Extent() const override { return box_; }

 private:
  Box box_;
  glm::vec2 radius_;
};

class Ring final : public Shape {
 public:
  Ring(const Box& box, float thickness) : ellipse_(box), box_(box), thickness_(thickness) {}
  float Distance(glm::vec2 p) const override {
    const float d = ellipse_.Distance(p);
    // Shifts zero to the middle of the band, then folds both sides together. With thickness 4, an
    // ellipse distance of -2 gives -2, both 0 and -4 give 0, and -5 gives 1, which is the hole.
    return std::abs(d + thickness_ * 0.5f) - thickness_ * 0.5f;
  }
  Box Extent() const override { return box_; }

 private:
  Ellipse ellipse_;
  Box box_;
  float thickness_;
};

class Path final : public Shape {
 public:
  explicit Path(std::vector<std::vector<glm::vec2>> contours) {
    extent_ = BoundsOf(contours);
    // Segments in runs of a few, each run with its bounds, so a pixel skips the runs that are
    // farther away than something already found (glyphs have hundreds of segments).
    for (const auto& contour : contours) {
      const std::size_t n = contour.size();
      // j trails i and starts at the last point, so the closing segment is added without the
      // caller repeating the first point. For an empty contour n - 1 wraps around, but the loop
      // body never runs.
      for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        // A run may continue from one contour into the next. That is harmless because a segment
        // stores both its ends and the winding is summed over all segments. Twenty segments make
        // runs of 8, 8 and 4.
        if (runs_.empty() || runs_.back().count == kRun) runs_.push_back({segments_.size(), 0, {}, {}});
        Run& run = runs_.back();
        const glm::vec2 a = contour[j], b = contour[i];
        if (run.count == 0) {
          run.lo = glm::min(a, b);
          run.hi = glm::max(a, b);
        } else {
          run.lo = glm::min(run.lo, glm::min(a, b));
          run.hi = glm::max(run.hi, glm::max(a, b));
        }
        segments_.push_back({a, b});
        ++run.count;
      }
    }
  }
  // Works on squared distances and takes one root at the end. The first pass only tightens the
  // upper bound; the second measures segments and counts crossings. With no segments the bound
  // stays huge and the winding zero, so everything is outside.
  float Distance(glm::vec2 p) const override {
    // Any point of a run lies within its bounds: the farthest corner bounds the distance to it.
    float best = std::numeric_limits<float>::max();
    for (const Run& run : runs_) {
      const glm::vec2 far = glm::max(glm::abs(p - run.lo), glm::abs(p - run.hi));
      best = std::min(best, glm::dot(far, far));
    }
    int winding = 0;
    for (const Run& run : runs_) {
      const glm::vec2 gap = glm::max(glm::max(run.lo - p, p - run.hi), glm::vec2(0));
      // The gap to the bounds is the least distance the run could have, so a run that is no closer
      // than best cannot improve it.
      const bool near = glm::dot(gap, gap) < best;
      // Crossings are counted along a ray from p towards larger x. A distant run still has to be
      // visited when that ray can meet it, or the sign would be wrong even with the right
      // distance.
      const bool straddles = p.y >= run.lo.y && p.y <= run.hi.y && p.x <= run.hi.x;
      if (!near && !straddles) continue;
      for (std::size_t k = run.first; k < run.first + run.count; ++k) {
        const glm::vec2 a = segments_[k].a;
        const glm::vec2 b = segments_[k].b;
        const glm::vec2 e = b - a;
        const glm::vec2 w = p - a;
        if (near) {
          const float len2 = glm::dot(e, e);
          // Clamping keeps the nearest point on the segment rather than on its endless line. A
          // zero-length segment, as from a repeated point, is measured as its start point.
          const float t = len2 > 0 ? std::clamp(glm::dot(w, e) / len2, 0.0f, 1.0f) : 0.0f;
          const glm::vec2 off = w - e * t;
          best = std::min(best, glm::dot(off, off));
        }
        const float side = e.x * w.y - e.y * w.x;
        // The end tests are half-open: an edge counts when one end is at or above p.y and the
        // other strictly below it on screen. A vertex shared by two edges is therefore not counted
        // twice, and horizontal edges never count.
        if (a.y <= p.y) {
          if (b.y > p.y && side > 0) ++winding;
        } else if (b.y <= p.y && side < 0) {
          --winding;
        }
      }
    }
    const float d = std::sqrt(best);
    return winding != 0 ? -d : d;
  }
  Box Extent() const override { return extent_; }

 private:
  static constexpr std::size_t kRun = 8;
  struct Segment {
    glm::vec2 a, b;
  };
  // A slice of consecutive entries in segments_, starting at index first, with the bounds of all
  // their end points. Reordering segments_ would break it.
  struct Run {
    std::size_t first;
    std::size_t count;
    glm::vec2 lo, hi;
  };
  std::vector<Segment> segments_;
  std::vector<Run> runs_;
  Box extent_;
};

class Line final : public Shape {
 public:
  Line(glm::vec2 from, glm::vec2 to, float width) : from_(from), to_(to), radius_(width * 0.5f) {}
  float Distance(glm::vec2 p) const override {
    const glm::vec2 e = to_ - from_;
    const float len2 = glm::dot(e, e);
    // When both ends coincide t stays 0 and the line becomes a round dot as wide as the line.
    const float t = len2 > 0 ? std::clamp(glm::dot(p - from_, e) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - from_ - e * t) - radius_;
  }
  Box Extent() const override {
    const glm::vec2 lo = glm::min(from_, to_) - glm::vec2(radius_);
    const glm::vec2 hi = glm::max(from_, to_) + glm::vec2(radius_);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }

 private:
  glm::vec2 from_, to_;
  float radius_;
};

class Wave final : public Shape {
 public:
  Wave(const Box& box, float baseline, float amplitude, float period, float phase)
      : box_(box), baseline_(baseline), amplitude_(amplitude), period_(period), phase_(phase) {}
  float Distance(glm::vec2 p) const override {
    // The floor of one pixel on the period prevents a division by zero.
    const float k = 2 * kPi / std::max(period_, 1.0f);
    const float curve = baseline_ + amplitude_ * std::sin(k * (p.x - box_.x) + phase_);
    const float slope = amplitude_ * k * std::cos(k * (p.x - box_.x) + phase_);
    // The vertical gap overstates the distance where the curve is steep, so it is divided by the
    // length of the slope vector: a gap of 10 at slope 1 becomes about 7.07. Points with a larger
    // y than the curve come out negative, hence inside.
    const float d = (curve - p.y) / std::sqrt(1 + slope * slope);
    return std::max(d, BoxDistance(box_, p));
  }
  Box Extent() const override { return box_; }

 private:
  Box box_;
  float baseline_, amplitude_, period_, phase_;
};

class Stripes final : public Shape {
 public:
  Stripes(const Box& box, float angle, float period, float width)
      : box_(box), period_(std::max(period, 1.0f)), width_(width) {
    const float a = angle * kPi / 180.0f;
    // The unit vector across the bands; at angle 0 it is (0, 1) and the bands run horizontally.
    normal_ = {-std::sin(a), std::cos(a)};
  }
  float Distance(glm::vec2 p) const override {
    const float u = glm::dot(p - box_.center(), normal_);
    // The signed offset from the nearest band's centre line, with one band passing through the box
    // centre. For period 40, u = 50 rounds to band 1 and t = 10, which is just the edge of a band
    // 20 wide.
    const float t = u - period_ * std::round(u / period_);
    return std::max(std::abs(t) - width_ * 0.5f, BoxDistance(box_, p));
  }
  Box Extent() const override { return box_; }

 private:
  Box box_;
  float period_, width_;
  glm::vec2 normal_;
};

class Dots final : public Shape {
 public:
  Dots(const Box& box, float period, float radius, bool staggered)
      : box_(box), period_(std::max(period, 1.0f)), radius_(radius), staggered_(staggered) {}
  float Distance(glm::vec2 p) const override {
    const glm::vec2 local = p - glm::vec2(box_.x, box_.y);
    const float row = std::floor(local.y / period_);
    float best = std::numeric_limits<float>::max();
    // In a staggered grid the closest dot can belong to a neighbouring row or column, so the 3 by
    // 3 cells around the point are tried.
    for (float r = row - 1; r <= row + 1; r += 1) {
      // abs is needed for rows above the box: fmod keeps the sign, so row -1 would give -1 and
      // miss its shift.
      const float shift = staggered_ && std::fmod(std::abs(r), 2.0f) == 1.0f ? period_ * 0.5f : 0.0f;
      const float cy = (r + 0.5f) * period_;
      const float cx = (std::floor((local.x - shift) / period_) + 0.5f) * period_ + shift;
      for (float dx = -period_; dx <= period_; dx += period_) {
        best = std::min(best, glm::length(local - glm::vec2(cx + dx, cy)));
      }
    }
    return std::max(best - radius_, BoxDistance(box_, p));
  }
  Box Extent() const override { return box_; }

 private:
  Box box_;
  float period_, radius_;
  bool staggered_;
};

class Rays final : public Shape {
 public:
  Rays(const Box& box, glm::vec2 center, int count, float fill, float angle)
      : box_(box),
        center_(center),
        count_(std::max(count, 1)),
        fill_(std::clamp(fill, 0.0f, 1.0f)),
        angle_(angle * kPi / 180.0f) {}
  float Distance(glm::vec2 p) const override {
    const glm::vec2 local = p - center_;
    const float r = glm::length(local);
    const float sector = 2 * kPi / count_;
    float theta = std::atan2(local.y, local.x) - angle_;
    // Folds the angle onto the nearest ray, leaving at most half a sector either way. With 12 rays
    // and a share of 0.5, a sector is 30 degrees and is lit up to 7.5 degrees from its middle.
    theta -= sector * std::round(theta / sector);
    const float delta = std::abs(theta) - sector * fill_ * 0.5f;
    // r * sin(delta) is the perpendicular distance to the ray's edge. Past a quarter turn the sine
    // would shrink again, so delta is held there and the distance stays r, that to the centre.
    const float d = r * std::sin(std::clamp(delta, -kPi * 0.5f, kPi * 0.5f));
    return std::max(d, BoxDistance(box_, p));
  }
  Box Extent() const override { return box_; }

 private:
  Box box_;
  glm::vec2 center_;
  int count_;
  float fill_, angle_;
};

class RotatedShape final : public Shape {
 public:
  RotatedShape(ShapePtr inner, glm::vec2 pivot, float degrees) : inner_(std::move(inner)), pivot_(pivot) {
    const float a = degrees * kPi / 180.0f;
    cos_ = std::cos(a);
    sin_ = std::sin(a);
  }
  // Turning keeps lengths, so the inner distance needs no correction. The point is turned the
  // opposite way to the corners in Extent; both signs have to change together.
  float Distance(glm::vec2 p) const override {
    const glm::vec2 d = p - pivot_;
    // Rotate back into the shape's own frame.
    return inner_->Distance(pivot_ + glm::vec2(d.x * cos_ + d.y * sin_, -d.x * sin_ + d.y * cos_));
  }
  // Bounds of the four turned corners, which can be larger than the ink but still contain it. With
  // y down, positive degrees turn clockwise on screen.
  Box Extent() const override {
    const Box b = inner_->Extent();
    float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
    for (glm::vec2 f : {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(0, 1), glm::vec2(1, 1)}) {
      const glm::vec2 d = b.At(f) - pivot_;
      const glm::vec2 q = pivot_ + glm::vec2(d.x * cos_ - d.y * sin_, d.x * sin_ + d.y * cos_);
      x0 = std::min(x0, q.x);
      y0 = std::min(y0, q.y);
      x1 = std::max(x1, q.x);
      y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
  }

 private:
  ShapePtr inner_;
  glm::vec2 pivot_;
  float cos_, sin_;
};

class GrownShape final : public Shape {
 public:
  GrownShape(ShapePtr inner, float by) : inner_(std::move(inner)), by_(by) {}
  float Distance(glm::vec2 p) const override { return inner_->Distance(p) - by_; }
  // Shrinking leaves the extent as it was: too large is allowed, too small would cut ink off.
  Box Extent() const override { return inner_->Extent().Grown(std::max(by_, 0.0f)); }

 private:
  ShapePtr inner_;
  float by_;
};

class ClippedShape final : public Shape {
 public:
  ClippedShape(ShapePtr inner, const Box& box) : inner_(std::move(inner)), box_(box) {}
  float Distance(glm::vec2 p) const override { return std::max(inner_->Distance(p), BoxDistance(box_, p)); }
  Box Extent() const override {
    const Box a = inner_->Extent();
    const float x0 = std::max(a.x, box_.x), y0 = std::max(a.y, box_.y);
    const float x1 = std::min(a.x + a.w, box_.x + box_.w), y1 = std::min(a.y + a.h, box_.y + box_.h);
    // When the two boxes do not overlap the size is held at zero instead of going negative.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }

 private:
  ShapePtr inner_;
  Box box_;
};

}  // namespace

ShapePtr MakeRoundRect(const Box& box, glm::vec4 radii) { return std::make_shared<RoundRect>(box, radii); }
ShapePtr MakeEllipse(const Box& box) { return std::make_shared<Ellipse>(box); }
ShapePtr MakeRing(const Box& box, float thickness) { return std::make_shared<Ring>(box, thickness); }
ShapePtr MakePath(std::vector<std::vector<glm::vec2>> contours) {
  return std::make_shared<Path>(std::move(contours));
}
ShapePtr MakeLine(glm::vec2 from, glm::vec2 to, float width) {
  return std::make_shared<Line>(from, to, width);
}
ShapePtr MakeWave(const Box& box, float baseline, float amplitude, float period, float phase) {
  return std::make_shared<Wave>(box, baseline, amplitude, period, phase);
}
ShapePtr MakeStripes(const Box& box, float angle, float period, float width) {
  return std::make_shared<Stripes>(box, angle, period, width);
}
ShapePtr MakeDots(const Box& box, float period, float radius, bool staggered) {
  return std::make_shared<Dots>(box, period, radius, staggered);
}
ShapePtr MakeRays(const Box& box, glm::vec2 center, int count, float fill, float angle) {
  return std::make_shared<Rays>(box, center, count, fill, angle);
}
ShapePtr Rotated(ShapePtr shape, glm::vec2 pivot, float degrees) {
  if (degrees == 0) return shape;
  return std::make_shared<RotatedShape>(std::move(shape), pivot, degrees);
}
ShapePtr Grown(ShapePtr shape, float by) {
  if (by == 0) return shape;
  return std::make_shared<GrownShape>(std::move(shape), by);
}
ShapePtr Clipped(ShapePtr shape, const Box& box) {
  return std::make_shared<ClippedShape>(std::move(shape), box);
}

void FitContours(std::vector<std::vector<glm::vec2>>& contours, const Box& box) {
  const Box bounds = BoundsOf(contours);
  // Contours without width or height, or without points, are left untouched, since the scale would
  // divide by zero.
  if (bounds.w <= 0 || bounds.h <= 0) return;
  // One scale for both axes keeps the proportions: bounds of 10 by 20 in a 100 by 100 box give
  // min(10, 5) = 5, so 50 by 100.
  const float scale = std::min(box.w / bounds.w, box.h / bounds.h);
  const glm::vec2 from = bounds.center();
  const glm::vec2 to = box.center();
  for (auto& contour : contours) {
    for (glm::vec2& p : contour) p = to + (p - from) * scale;
  }
}

std::vector<std::vector<glm::vec2>> StarContour(const Box& box, int points, float inner) {
  points = std::max(points, 3);
  std::vector<glm::vec2> contour;
  for (int i = 0; i < points * 2; ++i) {
    const float a = -kPi * 0.5f + kPi * i / points;  // first tip straight up
    const float r = i % 2 == 0 ? 1.0f : inner;
    contour.push_back({r * std::cos(a), r * std::sin(a)});
  }
  std::vector<std::vector<glm::vec2>> contours{contour};
  // The raw star is not centred on its own bounds: with five points and an inner radius of 0.5 it
  // reaches from -1 to about 0.81 in y. Fitting corrects that along with the size.
  FitContours(contours, box);
  return contours;
}

std::vector<std::vector<glm::vec2>> HeartContour(const Box& box) {
  // Two lobes (circles through the top cusp) and straight flanks at 45 degrees to the tip;
  // drawn with y up, then flipped.
  const float r = std::sqrt(2.0f) / 4.0f;
  std::vector<glm::vec2> right;
  right.push_back({0, 0});
  const int steps = 48;
  for (int i = 0; i <= steps; ++i) {
    const float a = -kPi * 0.25f + kPi * i / steps;  // from the flank up and over to the cusp
    // The arc starts at (0.5, 0.5), where the flank from the tip at (0, 0) touches the circle, and
    // ends at the cusp (0, 1).
    right.push_back({0.25f + r * std::cos(a), 0.75f + r * std::sin(a)});
  }
  std::vector<glm::vec2> contour = right;
  // Mirrors the right half in reverse order to continue the same loop. The tip and the cusp lie on
  // the axis and are skipped, or they would appear twice.
  for (int i = static_cast<int>(right.size()) - 2; i >= 1; --i) contour.push_back({-right[i].x, right[i].y});
  for (glm::vec2& p : contour) p.y = -p.y;
  std::vector<std::vector<glm::vec2>> contours{contour};
  FitContours(contours, box);
  return contours;
}

}  // namespace tools::art
