/*
 * Generates positions, normals, texture coordinates and indices for shapes centred on the origin.
 * The shape functions feed a Builder and finish with Take, which moves the mesh out and leaves the
 * Builder spent. Round bodies go through Lathe or Grid, footprints through Fit, Cap and
 * Triangulate, and faceted solids through Facet. The outline functions return points in a scale of
 * their own, since Fit stretches them to the wanted width and depth. Vertices are repeated
 * wherever a normal or a texture coordinate has to jump.
 */
#include "engine/render/mesh_shapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

namespace engine::shapes {

namespace {

constexpr float kPi = glm::pi<float>();

// Collects vertices and triangles; each triangle is oriented from the side it faces, so the
// shapes below never have to think about winding.
class Builder {
 public:
  std::uint32_t Vertex(glm::vec3 p, glm::vec3 n, glm::vec2 uv) {
    mesh_.positions.push_back(p);
    // Callers may pass normals of any length. A zero normal becomes straight up, because
    // normalizing it would divide by zero.
    mesh_.normals.push_back(glm::length(n) > 0 ? glm::normalize(n) : glm::vec3(0, 1, 0));
    mesh_.uvs.push_back(uv);
    return static_cast<std::uint32_t>(mesh_.positions.size() - 1);
  }

  // A triangle whose front is on the `outward` side; slivers with no area are dropped.
  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, glm::vec3 outward) {
    const auto& p = mesh_.positions;
    glm::vec3 cross = glm::cross(p[b] - p[a], p[c] - p[a]);
    // The cross product is twice the triangle's area long, so this drops areas below about 5e-8.
    // Grids count on it: at a sphere's top pole a whole row of vertices coincides, and one half of
    // each quad there is empty.
    if (glm::dot(cross, cross) < 1e-14f) return;
    // Clockwise from outside: the right-handed cross product points inwards.
    if (glm::dot(cross, outward) > 0) std::swap(b, c);
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
  }
  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const auto& n = mesh_.normals;
    // The summed corner normals stand in for the outward side, so the normals must already point
    // out of the surface when this overload is used.
    Triangle(a, b, c, n[a] + n[b] + n[c]);
  }
  // a, b, c, d go round the quad.
  void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    // The quad is split along the diagonal from a to c. Each half is oriented by itself, and one
    // may vanish when corners coincide.
    Triangle(a, b, c);
    Triangle(a, c, d);
  }
  // A flat-shaded triangle of its own three vertices, facing away from `inside`.
  void Facet(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 inside) {
    glm::vec3 n = glm::cross(b - a, c - a);
    // The point `inside` only has to lie behind the plane of this face, not inside the whole
    // solid.
    if (glm::dot(n, (a + b + c) / 3.0f - inside) < 0) n = -n;
    std::uint32_t ia = Vertex(a, n, {0, 0});
    std::uint32_t ib = Vertex(b, n, {1, 0});
    std::uint32_t ic = Vertex(c, n, {0.5f, 1});
    Triangle(ia, ib, ic, n);
  }
  // Rows x cols vertices already added from `first`, row-major: stitch them into quads.
  void Grid(std::uint32_t first, int rows, int cols) {
    // The index arithmetic needs the vertices to be consecutive, with none added in between. With
    // first = 10 and cols = 3, the quad at r = 1, c = 0 joins 13, 14, 17 and 16.
    for (int r = 0; r + 1 < rows; ++r) {
      for (int c = 0; c + 1 < cols; ++c) {
        std::uint32_t a = first + r * cols + c;
        Quad(a, a + 1, a + cols + 1, a + cols);
      }
    }
  }

  Mesh Take(std::string name) {
    mesh_.name = std::move(name);
    return std::move(mesh_);
  }

 private:
  Mesh mesh_;
};

// One point of a lathe profile: distance from the axis, height, normal in (radial, y), v.
struct ProfilePoint {
  float radial;
  float y;
  glm::vec2 normal;
  float v;
};

// Turns a profile round the y axis; the x-z cross-section is stretched by z_ratio.
void Lathe(Builder& b, const std::vector<ProfilePoint>& profile, int segments, float z_ratio) {
  for (std::size_t k = 0; k + 1 < profile.size(); ++k) {
    const ProfilePoint& p0 = profile[k];
    const ProfilePoint& p1 = profile[k + 1];
    // Two profile points in the same place but with different normals mark a crease. They span no
    // band, and the bands on either side each take their own normal.
    if (p0.radial == p1.radial && p0.y == p1.y) continue;
    std::uint32_t first = 0;
    for (int row = 0; row < 2; ++row) {
      const ProfilePoint& p = row == 0 ? p0 : p1;
      // The last column repeats the first position with u = 1 instead of 0; sharing the vertex
      // would squeeze the whole texture backwards into the last segment.
      for (int j = 0; j <= segments; ++j) {
        float phi = 2 * kPi * static_cast<float>(j) / static_cast<float>(segments);
        float c = std::cos(phi), s = std::sin(phi);
        glm::vec3 pos(p.radial * c, p.y, p.radial * s * z_ratio);
        // Positions are multiplied by z_ratio while normals are divided by it, which keeps them
        // perpendicular to the stretched surface.
        glm::vec3 normal(p.normal.x * c, p.normal.y, p.normal.x * s / z_ratio);
        std::uint32_t index =
            b.Vertex(pos, normal, {static_cast<float>(j) / static_cast<float>(segments), p.v});
        if (row == 0 && j == 0) first = index;
      }
    }
    b.Grid(first, 2, segments + 1);
  }
}

std::vector<glm::vec2> CounterClockwise(std::vector<glm::vec2> points) {
  float area = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const glm::vec2& a = points[i];
    const glm::vec2& c = points[(i + 1) % points.size()];
    // The sum comes to twice the signed area. The square (0,0), (1,0), (1,1), (0,1) gives 2 and
    // keeps its order; listed the other way it gives -2 and is reversed. EdgeNormal and
    // Triangulate both rely on this order.
    area += a.x * c.y - c.x * a.y;
  }
  if (area < 0) std::reverse(points.begin(), points.end());
  return points;
}

// The outline stretched to fill [-w/2, w/2] x [-d/2, d/2].
std::vector<glm::vec2> Fit(const std::vector<glm::vec2>& outline, float width, float depth) {
  glm::vec2 low(1e30f), high(-1e30f);
  for (const glm::vec2& p : outline) {
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
  // The lower bound keeps the division below defined for an outline that is flat in one direction.
  glm::vec2 span = glm::max(high - low, glm::vec2(1e-6f));
  // Centring uses the bounds, not the outline's own origin. A triangle reaching from y = -0.5 to y
  // = 1 has its middle at 0.25, so with depth 1 it ends up between -0.5 and 0.5.
  glm::vec2 mid = (low + high) * 0.5f;
  std::vector<glm::vec2> fitted;
  fitted.reserve(outline.size());
  for (const glm::vec2& p : outline) fitted.push_back((p - mid) / span * glm::vec2(width, depth));
  return CounterClockwise(fitted);
}

glm::vec3 OnFloor(glm::vec2 p, float y) { return {p.x, y, p.y}; }

// A flat cap of the outline at height y, facing up or down.
void Cap(Builder& b, const std::vector<glm::vec2>& outline, float y, bool up, glm::vec2 span) {
  // One triangulation serves caps facing either way, since Builder sets the winding of each
  // triangle from the normal passed with it.
  std::vector<int> triangles = Triangulate(outline);
  glm::vec3 normal(0, up ? 1.0f : -1.0f, 0);
  std::uint32_t first = 0;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    // The outline is already centred, so dividing by the span gives -0.5 to 0.5, and the shift
    // brings that to 0 to 1.
    glm::vec2 uv = outline[i] / span + glm::vec2(0.5f);
    std::uint32_t index = b.Vertex(OnFloor(outline[i], y), normal, uv);
    if (i == 0) first = index;
  }
  for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
    b.Triangle(first + triangles[t], first + triangles[t + 1], first + triangles[t + 2], normal);
  }
}

// Outward normal of the outline edge from a to b (counter-clockwise outline).
glm::vec2 EdgeNormal(glm::vec2 a, glm::vec2 c) {
  glm::vec2 d = c - a;
  // This is the edge turned a quarter clockwise: a bottom edge running along (1, 0) gives (0, -1),
  // away from the interior above it.
  glm::vec2 n(d.y, -d.x);
  return glm::length(n) > 0 ? glm::normalize(n) : glm::vec2(0, 1);
}

bool InTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  auto side = [](glm::vec2 u, glm::vec2 v, glm::vec2 w) {
    return (v.x - u.x) * (w.y - u.y) - (v.y - u.y) * (w.x - u.x);
  };
  // The corners must run counter-clockwise. Points on an edge count as inside, so Triangulate does
  // not cut an ear along a corner that touches it.
  float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
  return d1 >= 0 && d2 >= 0 && d3 >= 0;
}

}  // namespace

// Clips ears: it cuts off a convex corner whose triangle holds no other remaining point, and
// repeats until three points are left. The outline must run counter-clockwise and not cross
// itself. The result holds index triples into `polygon`, n - 2 triangles for n points and none for
// fewer than three.
std::vector<int> Triangulate(const std::vector<glm::vec2>& polygon) {
  std::vector<int> result;
  std::vector<int> left(polygon.size());
  for (std::size_t i = 0; i < left.size(); ++i) left[i] = static_cast<int>(i);
  auto cross = [](glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
  };
  while (left.size() > 3) {
    bool clipped = false;
    for (std::size_t i = 0; i < left.size() && !clipped; ++i) {
      int ia = left[(i + left.size() - 1) % left.size()], ib = left[i], ic = left[(i + 1) % left.size()];
      glm::vec2 a = polygon[ia], bb = polygon[ib], c = polygon[ic];
      if (cross(a, bb, c) <= 0) continue;  // reflex corner: not an ear
      bool empty = true;
      for (int other : left) {
        if (other == ia || other == ib || other == ic) continue;
        if (InTriangle(polygon[other], a, bb, c)) {
          empty = false;
          break;
        }
      }
      if (!empty) continue;
      result.insert(result.end(), {ia, ib, ic});
      left.erase(left.begin() + static_cast<long>(i));
      // The erase has shortened `left` and given the corners beside it new neighbours, so the scan
      // stops here and starts over.
      clipped = true;
    }
    // Only a degenerate outline has no ear; fan the rest rather than loop.
    if (!clipped) {
      for (std::size_t i = 1; i + 1 < left.size(); ++i)
        result.insert(result.end(), {left[0], left[i], left[i + 1]});
      return result;
    }
  }
  if (left.size() == 3) result.insert(result.end(), {left[0], left[1], left[2]});
  return result;
}

Mesh Box(glm::vec3 size) {
  Builder b;
  glm::vec3 h = size * 0.5f;
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {1.0f, -1.0f}) {
      glm::vec3 n(0.0f);
      n[axis] = sign;
      // The two axes across the face follow cyclically: for axis 1 (y), u is 2 (z) and v is 0 (x).
      // Each face adds four vertices of its own, which keeps its normals flat and the box's edges
      // hard.
      int u = (axis + 1) % 3, v = (axis + 2) % 3;
      std::array<glm::vec2, 4> corners = {glm::vec2(-1, -1), glm::vec2(1, -1), glm::vec2(1, 1),
                                          glm::vec2(-1, 1)};
      std::array<std::uint32_t, 4> ids{};
      for (int k = 0; k < 4; ++k) {
        glm::vec3 p(0.0f);
        p[axis] = sign * h[axis];
        p[u] = corners[k].x * h[u];
        p[v] = corners[k].y * h[v];
        ids[k] = b.Vertex(p, n, corners[k] * 0.5f + glm::vec2(0.5f));
      }
      b.Quad(ids[0], ids[1], ids[2], ids[3]);
    }
  }
  return b.Take("box");
}

Mesh RoundedBox(glm::vec3 size, float roundness, int segments) {
  Builder b;
  glm::vec3 h = size * 0.5f;
  // The radius is a share of the smallest half extent, so opposite roundings cannot overlap. Size
  // (2, 1, 1) with roundness 0.35 gives r = 0.175 and an inner box with half extents (0.825,
  // 0.325, 0.325).
  float r = std::clamp(roundness, 0.0f, 1.0f) * std::min({h.x, h.y, h.z});
  segments = std::max(segments, 1);
  glm::vec3 inner = h - glm::vec3(r);
  // Samples along one axis: even angles over each rounded edge, the flat part in one span.
  auto samples = [&](float half_inner) {
    std::vector<float> s;
    // These points lie on the flat face and are pulled onto the rounding later. Spacing them by
    // the tangent of equal angles splits the arc evenly, and tan(45 degrees) = 1 puts the
    // outermost one exactly on the face's edge.
    for (int k = segments; k >= 1; --k) s.push_back(-half_inner - r * std::tan(kPi / 4 * k / segments));
    // With full roundness half_inner can be 0; the two middle samples then coincide and Builder
    // drops the empty strip between them.
    s.push_back(-half_inner);
    s.push_back(half_inner);
    for (int k = 1; k <= segments; ++k) s.push_back(half_inner + r * std::tan(kPi / 4 * k / segments));
    return s;
  };
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {1.0f, -1.0f}) {
      int u = (axis + 1) % 3, v = (axis + 2) % 3;
      std::vector<float> su = samples(inner[u]), sv = samples(inner[v]);
      std::uint32_t first = 0;
      for (std::size_t i = 0; i < sv.size(); ++i) {
        for (std::size_t j = 0; j < su.size(); ++j) {
          glm::vec3 p(0.0f);
          p[axis] = sign * h[axis];
          p[u] = su[j];
          p[v] = sv[i];
          // This is the nearest point of the inner box. Placing the vertex at distance r from it
          // leaves the middle of the face flat, rounds the edges like cylinders and the corners
          // like spheres.
          glm::vec3 core = glm::clamp(p, -inner, inner);
          glm::vec3 n = p - core;
          // With roundness 0 the point lies on the inner box itself and has no direction away from
          // it, so the face's normal is used.
          if (glm::length(n) < 1e-7f) n[axis] = sign;
          n = glm::normalize(n);
          std::uint32_t index = b.Vertex(core + n * r, n, {p[u] / size[u] + 0.5f, p[v] / size[v] + 0.5f});
          if (i == 0 && j == 0) first = index;
        }
      }
      b.Grid(first, static_cast<int>(sv.size()), static_cast<int>(su.size()));
    }
  }
  return b.Take("rounded_box");
}

Mesh Sphere(glm::vec3 size, int segments, int rings) {
  Builder b;
  glm::vec3 h = size * 0.5f;
  std::uint32_t first = 0;
  for (int i = 0; i <= rings; ++i) {
    float theta = kPi * static_cast<float>(i) / static_cast<float>(rings);
    for (int j = 0; j <= segments; ++j) {
      float phi = 2 * kPi * static_cast<float>(j) / static_cast<float>(segments);
      glm::vec3 unit(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
      // The position scales the unit sphere by the half extents and the normal divides by them,
      // which keeps it perpendicular on an ellipsoid with unequal axes.
      std::uint32_t index = b.Vertex(
          unit * h, unit / h, {static_cast<float>(j) / segments, 1.0f - static_cast<float>(i) / rings});
      if (i == 0 && j == 0) first = index;
    }
  }
  b.Grid(first, rings + 1, segments + 1);
  return b.Take("sphere");
}

Mesh Capsule(glm::vec3 size, int segments, int rings) {
  Builder b;
  // Size (1, 2, 1) gives r = 0.5 and straight = 0.5. When the height does not exceed the width
  // there is no straight part. Depth plays no role here and enters as the z stretch passed to
  // Lathe.
  float r = std::min(size.x, size.y) * 0.5f;
  float straight = std::max(0.0f, size.y * 0.5f - r);
  std::vector<ProfilePoint> profile;
  float total = 2 * straight + 2 * r;
  auto v_of = [&](float y) { return (y + straight + r) / total; };
  // The upper cap runs from the pole down to its rim, and the second loop goes from the lower rim
  // to the bottom pole. The step from one rim to the other forms the straight side.
  for (int i = 0; i <= rings; ++i) {
    float theta = kPi / 2 * static_cast<float>(i) / rings;
    float y = straight + r * std::cos(theta);
    profile.push_back({r * std::sin(theta), y, {std::sin(theta), std::cos(theta)}, v_of(y)});
  }
  for (int i = 0; i <= rings; ++i) {
    float theta = kPi / 2 + kPi / 2 * static_cast<float>(i) / rings;
    float y = -straight + r * std::cos(theta);
    profile.push_back({r * std::sin(theta), y, {std::sin(theta), std::cos(theta)}, v_of(y)});
  }
  Lathe(b, profile, segments, size.z / std::max(2 * r, 1e-6f));
  return b.Take("capsule");
}

Mesh Cone(glm::vec3 size, float top_ratio, int segments) {
  Builder b;
  float r = size.x * 0.5f, h = size.y * 0.5f;
  float top = r * std::clamp(top_ratio, 0.0f, 1.0f);
  // The side runs from (r, -h) to (top, h), and (2h, r - top) is perpendicular to that, pointing
  // outwards. With top equal to r it is purely horizontal, as a cylinder needs.
  glm::vec2 side = glm::normalize(glm::vec2(2 * h, r - top));
  // Top disc, side and bottom disc in one profile, with both rim points listed twice for a crease.
  // When top is 0 the first two points coincide and Lathe skips the top disc.
  std::vector<ProfilePoint> profile = {{0, h, {0, 1}, 1}, {top, h, {0, 1}, 1}, {top, h, side, 1},
                                       {r, -h, side, 0},  {r, -h, {0, -1}, 0}, {0, -h, {0, -1}, 0}};
  Lathe(b, profile, segments, size.z / std::max(size.x, 1e-6f));
  return b.Take(top > 0 ? "frustum" : "cone");
}

// A cone whose top is as wide as its base; Cone would call that a frustum, so the name is
// replaced.
Mesh Cylinder(glm::vec3 size, int segments) {
  Mesh mesh = Cone(size, 1.0f, segments);
  mesh.name = "cylinder";
  return mesh;
}

Mesh Torus(glm::vec3 size, float tube_ratio, int segments, int sides) {
  Builder b;
  float outer = size.x * 0.5f;
  // The upper limit of 0.5 is where the hole closes. With outer = 1 and a ratio of 0.3, tube is
  // 0.3 and middle is 0.7, so the ring spans radii from 0.4 to 1.
  float tube = outer * std::clamp(tube_ratio, 0.05f, 0.5f);
  float tube_y = size.y * 0.5f;
  float middle = outer - tube;
  float z_ratio = size.z / std::max(size.x, 1e-6f);
  std::uint32_t first = 0;
  for (int i = 0; i <= segments; ++i) {
    float u = 2 * kPi * static_cast<float>(i) / segments;
    for (int j = 0; j <= sides; ++j) {
      float v = 2 * kPi * static_cast<float>(j) / sides;
      float ring = middle + tube * std::cos(v);
      glm::vec3 p(ring * std::cos(u), tube_y * std::sin(v), ring * std::sin(u) * z_ratio);
      // The tube's section is an ellipse, `tube` wide and `tube_y` high, so the two factors swap
      // places in the normal compared with the position.
      glm::vec3 n(tube_y * std::cos(v) * std::cos(u), tube * std::sin(v),
                  tube_y * std::cos(v) * std::sin(u) / z_ratio);
      std::uint32_t index = b.Vertex(p, n, {static_cast<float>(i) / segments, static_cast<float>(j) / sides});
      if (i == 0 && j == 0) first = index;
    }
  }
  b.Grid(first, segments + 1, sides + 1);
  return b.Take("torus");
}

Mesh Prism(const std::vector<glm::vec2>& outline, glm::vec3 size) {
  Builder b;
  std::vector<glm::vec2> shape = Fit(outline, size.x, size.z);
  glm::vec2 span(size.x, size.z);
  float h = size.y * 0.5f;
  Cap(b, shape, h, true, span);
  Cap(b, shape, -h, false, span);
  std::size_t n = shape.size();
  float perimeter = 0;
  // The wall's u coordinate advances by edge length, so the texture goes round once without
  // stretching on long edges. On a square footprint the second edge runs from 0.25 to 0.5.
  for (std::size_t i = 0; i < n; ++i) perimeter += glm::length(shape[(i + 1) % n] - shape[i]);
  float along = 0;
  // Gentle bends (curves sampled finely) share normals; sharp corners keep a crease.
  const float smooth_cos = std::cos(glm::radians(35.0f));
  for (std::size_t i = 0; i < n; ++i) {
    glm::vec2 a = shape[i], c = shape[(i + 1) % n];
    glm::vec2 before = EdgeNormal(shape[(i + n - 1) % n], a);
    glm::vec2 mine = EdgeNormal(a, c);
    glm::vec2 after = EdgeNormal(c, shape[(i + 2) % n]);
    // Both edges at a gentle corner compute the same average, so no seam shows there. A regular
    // hexagon turns 60 degrees at each corner and stays creased, while 24 sides turn 15 degrees
    // and shade as round.
    glm::vec2 na = glm::dot(before, mine) > smooth_cos ? glm::normalize(before + mine) : mine;
    glm::vec2 nc = glm::dot(after, mine) > smooth_cos ? glm::normalize(after + mine) : mine;
    float length = glm::length(c - a);
    float u0 = along / perimeter, u1 = (along + length) / perimeter;
    along += length;
    std::uint32_t p0 = b.Vertex(OnFloor(a, h), {na.x, 0, na.y}, {u0, 1});
    std::uint32_t p1 = b.Vertex(OnFloor(c, h), {nc.x, 0, nc.y}, {u1, 1});
    std::uint32_t p2 = b.Vertex(OnFloor(c, -h), {nc.x, 0, nc.y}, {u1, 0});
    std::uint32_t p3 = b.Vertex(OnFloor(a, -h), {na.x, 0, na.y}, {u0, 0});
    // The edge's own normal, not the blended ones, decides the facing side, so both halves of the
    // wall agree.
    glm::vec3 out(mine.x, 0, mine.y);
    b.Triangle(p0, p1, p2, out);
    b.Triangle(p0, p2, p3, out);
  }
  return b.Take("prism");
}

Mesh Pyramid(const std::vector<glm::vec2>& outline, glm::vec3 size) {
  Builder b;
  std::vector<glm::vec2> shape = Fit(outline, size.x, size.z);
  float h = size.y * 0.5f;
  Cap(b, shape, -h, false, {size.x, size.z});
  glm::vec3 apex(0, h, 0);
  for (std::size_t i = 0; i < shape.size(); ++i) {
    glm::vec2 a = shape[i], c = shape[(i + 1) % shape.size()];
    glm::vec2 out = EdgeNormal(a, c);
    // Judged from the edge, not the centre: a concave footprint has faces the centre is outside of.
    glm::vec3 p0 = OnFloor(a, -h), p1 = OnFloor(c, -h);
    // The reference point sits one unit behind the face's own centroid, against the edge's outward
    // normal, which is all Facet needs to turn the face outwards.
    b.Facet(p0, p1, apex, (p0 + p1 + apex) / 3.0f - glm::vec3(out.x, 0, out.y));
  }
  return b.Take("pyramid");
}

Mesh Bipyramid(const std::vector<glm::vec2>& outline, glm::vec3 size) {
  Builder b;
  std::vector<glm::vec2> shape = Fit(outline, size.x, size.z);
  float h = size.y * 0.5f;
  // Two pyramids share their base at y = 0. The base lies inside the solid, so no cap is built.
  for (float apex_y : {h, -h}) {
    for (std::size_t i = 0; i < shape.size(); ++i) {
      glm::vec2 a = shape[i], c = shape[(i + 1) % shape.size()];
      glm::vec2 out = EdgeNormal(a, c);
      glm::vec3 p0 = OnFloor(a, 0), p1 = OnFloor(c, 0), apex(0, apex_y, 0);
      b.Facet(p0, p1, apex, (p0 + p1 + apex) / 3.0f - glm::vec3(out.x, 0, out.y));
    }
  }
  return b.Take("bipyramid");
}

Mesh Tetrahedron(glm::vec3 size) {
  Builder b;
  glm::vec3 h = size * 0.5f;
  // These are four alternate corners of a cube, so the solid reaches the full size on each axis,
  // and their mean is the origin, which serves as the inside point.
  std::array<glm::vec3, 4> p = {glm::vec3(1, 1, 1), glm::vec3(1, -1, -1), glm::vec3(-1, 1, -1),
                                glm::vec3(-1, -1, 1)};
  for (glm::vec3& q : p) q *= h;
  // Each face is made of the three corners left when one is skipped.
  for (int skip = 0; skip < 4; ++skip) {
    std::array<glm::vec3, 3> f{};
    int k = 0;
    for (int i = 0; i < 4; ++i) {
      if (i != skip) f[k++] = p[i];
    }
    b.Facet(f[0], f[1], f[2], glm::vec3(0.0f));
  }
  return b.Take("tetrahedron");
}

Mesh Icosahedron(glm::vec3 size) {
  Builder b;
  const float phi = (1 + std::sqrt(5.0f)) / 2;
  std::vector<glm::vec3> p;
  // The corners are (0, ±1, ±phi) and its cyclic shifts, 12 in all.
  for (float s1 : {-1.0f, 1.0f}) {
    for (float s2 : {-1.0f, 1.0f}) {
      p.push_back({0, s1, s2 * phi});
      p.push_back({s1, s2 * phi, 0});
      p.push_back({s2 * phi, 0, s1});
    }
  }
  // The largest coordinate on each axis is phi, so dividing by it brings the outermost corners to
  // half the size.
  glm::vec3 scale = size * 0.5f / phi;
  // Faces are the triples whose corners are all one edge (length 2) apart.
  auto edge = [&](int i, int j) { return std::abs(glm::distance(p[i], p[j]) - 2.0f) < 1e-3f; };
  // With i < j < k each triple is tried once, so no face is added twice. The test uses the
  // unscaled points, which keeps the edge length at 2 whatever size is asked for.
  for (int i = 0; i < 12; ++i) {
    for (int j = i + 1; j < 12; ++j) {
      for (int k = j + 1; k < 12; ++k) {
        if (edge(i, j) && edge(j, k) && edge(i, k))
          b.Facet(p[i] * scale, p[j] * scale, p[k] * scale, glm::vec3(0.0f));
      }
    }
  }
  return b.Take("icosahedron");
}

// A single quad at y = 0 facing up; the height in `size` is ignored.
Mesh Plane(glm::vec3 size) {
  Builder b;
  glm::vec3 n(0, 1, 0);
  float x = size.x * 0.5f, z = size.z * 0.5f;
  std::uint32_t a = b.Vertex({-x, 0, -z}, n, {0, 0});
  std::uint32_t c = b.Vertex({x, 0, -z}, n, {1, 0});
  std::uint32_t d = b.Vertex({x, 0, z}, n, {1, 1});
  std::uint32_t e = b.Vertex({-x, 0, z}, n, {0, 1});
  b.Quad(a, c, d, e);
  return b.Take("plane");
}

std::vector<glm::vec2> RegularPolygon(int sides) {
  sides = std::max(sides, 3);
  std::vector<glm::vec2> points;
  for (int k = 0; k < sides; ++k) {
    // The first corner points along +y and the rest follow counter-clockwise. Four sides give (0,
    // 1), (-1, 0), (0, -1) and (1, 0), so after Fit the square stands on its corners inside the
    // rectangle.
    float angle = kPi / 2 + 2 * kPi * static_cast<float>(k) / sides;
    points.push_back({std::cos(angle), std::sin(angle)});
  }
  return points;
}

std::vector<glm::vec2> Star(int points, float inner_ratio) {
  points = std::max(points, 3);
  std::vector<glm::vec2> outline;
  for (int k = 0; k < 2 * points; ++k) {
    float angle = kPi / 2 + kPi * static_cast<float>(k) / points;
    // Even steps are tips at radius 1 and odd steps are notches at `inner_ratio`; five points make
    // ten corners 36 degrees apart.
    float radius = k % 2 == 0 ? 1.0f : inner_ratio;
    outline.push_back({radius * std::cos(angle), radius * std::sin(angle)});
  }
  return outline;
}

std::vector<glm::vec2> Heart(int samples) {
  std::vector<glm::vec2> outline;
  for (int k = 0; k < samples; ++k) {
    float t = 2 * kPi * static_cast<float>(k) / samples;
    // The curve starts in the upper notch at (0, 5/16) and heads right, which is clockwise, so the
    // order is corrected at the end. Dividing by 16 makes the half width 1.
    float x = 16 * std::pow(std::sin(t), 3.0f);
    float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
    outline.push_back(glm::vec2(x, y) / 16.0f);
  }
  return CounterClockwise(outline);
}

std::vector<glm::vec2> Cross(float arm_ratio) {
  // The arms reach 1 from the centre and are `a` to either side, so the ratio is the arm's width
  // over the full span. The limits keep both the arms and the notches from vanishing.
  float a = std::clamp(arm_ratio, 0.1f, 0.9f);
  return {{a, 1},   {-a, 1}, {-a, a}, {-1, a}, {-1, -a}, {-a, -a},
          {-a, -1}, {a, -1}, {a, -a}, {1, -a}, {1, a},   {a, a}};
}

std::vector<glm::vec2> Moon(int samples) {
  // The outer disc minus a disc of the same size shifted right by d.
  const float d = 0.55f;
  // Two unit circles with centres d apart cross at x = d / 2, which gives y of about 0.96 and an
  // angle of about 74 degrees for the moon's tips.
  float y = std::sqrt(1 - d * d / 4);
  float outer_from = std::atan2(y, d / 2);
  float inner_half = std::atan2(y, d / 2);
  std::vector<glm::vec2> outline;
  for (int k = 0; k <= samples; ++k) {
    // The outer arc goes from the upper tip round the left side to the lower one, from about 74 to
    // 286 degrees.
    float a = outer_from + (2 * kPi - 2 * outer_from) * static_cast<float>(k) / samples;
    outline.push_back({std::cos(a), std::sin(a)});
  }
  // The inner arc leads back from the lower tip to the upper. It leaves out both ends, because the
  // outer arc already holds the tips and repeating them would add edges of no length.
  for (int k = samples - 1; k >= 1; --k) {
    float a = kPi - inner_half + 2 * inner_half * static_cast<float>(k) / samples;
    outline.push_back({d + std::cos(a), std::sin(a)});
  }
  return CounterClockwise(outline);
}

std::vector<glm::vec2> Drop(int samples) {
  std::vector<glm::vec2> outline;
  for (int k = 0; k < samples; ++k) {
    float t = 2 * kPi * static_cast<float>(k) / samples;
    // The factor sin(t / 2) is 0 at the start, which draws the curve into a point at (0, 1), and 1
    // at t = pi, which leaves the bottom round.
    outline.push_back({std::sin(t) * std::sin(t / 2), std::cos(t)});
  }
  return CounterClockwise(outline);
}

}  // namespace engine::shapes
