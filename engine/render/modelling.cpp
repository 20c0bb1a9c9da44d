/*
 * Builds solid pieces out of profiles, paths, outlines and ready meshes, deforms them, and joins
 * them into one engine mesh with normals and palette uvs. A piece holds parallel arrays: `along`
 * has an entry per position, `surface` and `colors` one per triangle, and Add and Triangle keep
 * them in step. Pieces wind counter-clockwise seen from outside, which FaceOutwards restores for a
 * piece that came out reversed; FromMesh and Finish convert from and to the engine's clockwise
 * order. Finish comes last, since it works out normals from the final positions and splits
 * vertices by the final colours.
 */
#include "engine/render/modelling.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>
#include <map>
#include <tuple>
#include <unordered_map>

#include "engine/render/mesh_shapes.h"

namespace engine::modelling {

namespace {

constexpr float kPi = glm::pi<float>();
// A profile point of an open lathe with a radius up to this counts as lying on the axis.
constexpr float kOnAxis = 1e-4f;

// `along` is the corner's place on the piece's length, 0 to 1, kept because later deformations
// move the position but not this.
std::uint32_t Add(Piece& piece, glm::vec3 p, float along) {
  piece.positions.push_back(p);
  piece.along.push_back(along);
  return static_cast<std::uint32_t>(piece.positions.size() - 1);
}

void Triangle(Piece& piece, std::uint32_t a, std::uint32_t b, std::uint32_t c, glm::vec2 surface) {
  // Triangles with a repeated corner are dropped. Lathe relies on this: where a row is a single
  // point on the axis, one half of each quad vanishes and the other remains.
  if (a == b || b == c || a == c) return;
  piece.triangles.insert(piece.triangles.end(), {a, b, c});
  piece.surface.push_back(surface);
  // Entry 0 holds the place until the caller paints the triangle.
  piece.colors.push_back(0);
}

// A quad a-b-c-d going counter-clockwise seen from outside.
void Quad(Piece& piece, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
          glm::vec2 surface) {
  // Both halves carry the same surface point, so a pattern based on it colours the quad as one.
  Triangle(piece, a, b, c, surface);
  Triangle(piece, a, c, d, surface);
}

// A flat cap over a ring of corners (counter-clockwise seen from outside), fanned from its centre.
void Cap(Piece& piece, const std::vector<std::uint32_t>& ring, float along, float v) {
  // The ring must not be empty, as its size divides the sum. The cap reuses the rim's corners,
  // which leaves it to the crease angle in Finish whether the rim looks sharp or round.
  glm::vec3 centre(0.0f);
  for (std::uint32_t i : ring) centre += piece.positions[i];
  centre /= static_cast<float>(ring.size());
  std::uint32_t middle = Add(piece, centre, along);
  for (std::size_t i = 0; i < ring.size(); ++i) {
    float u = (static_cast<float>(i) + 0.5f) / static_cast<float>(ring.size());
    Triangle(piece, middle, ring[i], ring[(i + 1) % ring.size()], {u, v});
  }
}

// The shoelace sum: positive for a counter-clockwise loop, negative for a clockwise one. The unit
// square from (0, 0) by way of (1, 0) gives (0 + 1 + 1 + 0) / 2 = 1.
float SignedArea(const std::vector<glm::vec2>& loop) {
  float area = 0;
  for (std::size_t i = 0; i < loop.size(); ++i) {
    glm::vec2 a = loop[i], b = loop[(i + 1) % loop.size()];
    area += a.x * b.y - b.x * a.y;
  }
  return area / 2;
}

template <class V>
V CatmullRom(V p0, V p1, V p2, V p3, float t) {
  // The curve is at p1 for t = 0 and at p2 for t = 1; p0 and p3 only shape the slopes there, so
  // smoothing keeps the given points.
  float t2 = t * t, t3 = t2 * t;
  return 0.5f * ((2.0f * p1) + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                 (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

// An open line of n points becomes (n - 1) * steps + 1 points and a loop n * steps: four points at
// 5 steps give 16 or 20. Form spreads tube radii by this spacing, so the two must change together.
template <class V>
std::vector<V> SmoothPoints(const std::vector<V>& points, int steps, bool closed) {
  if (steps <= 1 || points.size() < 3) return points;
  const int n = static_cast<int>(points.size());
  // Neighbours past the end wrap round on a loop; on an open line the end point stands in for
  // them.
  auto at = [&](int i) {
    if (closed) return points[static_cast<std::size_t>((i % n + n) % n)];
    return points[static_cast<std::size_t>(std::clamp(i, 0, n - 1))];
  };
  std::vector<V> out;
  const int spans = closed ? n : n - 1;
  for (int i = 0; i < spans; ++i) {
    for (int s = 0; s < steps; ++s) {
      out.push_back(CatmullRom(at(i - 1), at(i), at(i + 1), at(i + 2), static_cast<float>(s) / steps));
    }
  }
  // Each span stops short of t = 1, where the next one starts, so an open line still lacks its
  // last point.
  if (!closed) out.push_back(points.back());
  return out;
}

struct Span {
  float low = 0, high = 0;
};

// With no positions the span is inverted, low above high. The callers hold the height to a small
// positive minimum and then have no points to move.
Span Height(const Piece& piece) {
  Span span{1e9f, -1e9f};
  for (const glm::vec3& p : piece.positions) {
    span.low = std::min(span.low, p.y);
    span.high = std::max(span.high, p.y);
  }
  return span;
}

}  // namespace

std::vector<glm::vec2> Smooth(const std::vector<glm::vec2>& points, int steps, bool closed) {
  return SmoothPoints(points, steps, closed);
}
std::vector<glm::vec3> Smooth(const std::vector<glm::vec3>& points, int steps, bool closed) {
  return SmoothPoints(points, steps, closed);
}

// The middle of one of `size` equal cells in a row: entry 2 of 4 gives 2.5 / 4 = 0.625. Staying
// off the cell borders keeps neighbouring colours out.
glm::vec2 PaletteUv(int index, int size) {
  return {(static_cast<float>(index) + 0.5f) / static_cast<float>(std::max(size, 1)), 0.5f};
}

// Turns a profile of (radius, height) about the y axis into a grid, one row of `segments` corners
// per profile point. Fewer than two points give an empty piece.
Piece Lathe(const std::vector<glm::vec2>& profile_in, int segments, bool closed, int lobe_count,
            float lobe_depth) {
  Piece piece;
  std::vector<glm::vec2> profile = profile_in;
  if (profile.size() < 2) return piece;
  segments = std::max(segments, 3);
  // A loop runs counter-clockwise in (radius, height): the solid on its left, as for an open profile.
  if (closed && SignedArea(profile) < 0) std::reverse(profile.begin(), profile.end());
  const int rows = static_cast<int>(profile.size());
  std::vector<std::vector<std::uint32_t>> grid(static_cast<std::size_t>(rows));
  for (int j = 0; j < rows; ++j) {
    glm::vec2 p = profile[static_cast<std::size_t>(j)];
    float along = static_cast<float>(j) / static_cast<float>(rows - 1);
    if (!closed && p.x <= kOnAxis) {
      // Add runs once and its index fills the whole row, so the pole is one shared vertex and gets
      // a smooth normal instead of a pinhole of duplicates.
      grid[j].assign(static_cast<std::size_t>(segments), Add(piece, {0, p.y, 0}, along));
      continue;
    }
    for (int i = 0; i < segments; ++i) {
      float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
      // The radius swings between 1 - lobe_depth and 1 + lobe_depth times the profile's, with a
      // crest at angle 0. Five lobes of depth 0.1 run from 0.9 to 1.1.
      float r = p.x * (1.0f + lobe_depth * std::cos(static_cast<float>(lobe_count) * a));
      grid[j].push_back(Add(piece, {r * std::cos(a), p.y, r * std::sin(a)}, along));
    }
  }
  // A loop has one more band, joining the last row to the first.
  const int bands = closed ? rows : rows - 1;
  for (int j = 0; j < bands; ++j) {
    const auto& low = grid[static_cast<std::size_t>(j)];
    const auto& high = grid[static_cast<std::size_t>((j + 1) % rows)];
    // Taken at the middle of the band, away from its borders: four bands give 0.125, 0.375, 0.625
    // and 0.875.
    float v = (static_cast<float>(j) + 0.5f) / static_cast<float>(bands);
    for (int i = 0; i < segments; ++i) {
      int k = (i + 1) % segments;
      float u = (static_cast<float>(i) + 0.5f) / static_cast<float>(segments);
      Quad(piece, low[i], high[i], high[k], low[k], {u, v});
    }
  }
  if (!closed) {
    // Ends off the axis: flat caps (the bottom one seen from below runs the other way).
    if (profile.front().x > kOnAxis) {
      std::vector<std::uint32_t> ring = grid.front();
      Cap(piece, ring, 0.0f, 0.0f);
    }
    if (profile.back().x > kOnAxis) {
      std::vector<std::uint32_t> ring(grid.back().rbegin(), grid.back().rend());
      Cap(piece, ring, 1.0f, 1.0f);
    }
  }
  // An open profile listed from top to bottom comes out with its sides and caps all reversed; this
  // turns them together.
  FaceOutwards(piece);
  return piece;
}

// Sweeps a circle along the path, one ring per point. A path under two points, or radii that do
// not match it one to one, gives an empty piece.
Piece Tube(const std::vector<glm::vec3>& path, const std::vector<float>& radii, int segments, bool closed) {
  Piece piece;
  const int n = static_cast<int>(path.size());
  if (n < 2 || radii.size() != path.size()) return piece;
  segments = std::max(segments, 3);
  std::vector<glm::vec3> tangents(static_cast<std::size_t>(n));
  for (int k = 0; k < n; ++k) {
    // The tangent runs from the previous point to the next; at an open end the point itself stands
    // in for the missing neighbour.
    glm::vec3 before = path[static_cast<std::size_t>(closed ? (k - 1 + n) % n : std::max(k - 1, 0))];
    glm::vec3 after = path[static_cast<std::size_t>(closed ? (k + 1) % n : std::min(k + 1, n - 1))];
    glm::vec3 d = after - before;
    // Coinciding neighbours give no direction, and normalising a zero vector would spread NaN
    // through the frames.
    tangents[k] = glm::length(d) > 0 ? glm::normalize(d) : glm::vec3(0, 1, 0);
  }
  // Parallel transport: each frame is the last one tilted onto the new tangent.
  std::vector<glm::vec3> normals(static_cast<std::size_t>(n));
  // The seed must not be near parallel to the first tangent, or the cross product below would
  // vanish.
  glm::vec3 seed = std::abs(tangents[0].y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  normals[0] = glm::normalize(glm::cross(glm::cross(tangents[0], seed), tangents[0]));
  for (int k = 1; k < n; ++k) {
    // Removes the part of the old normal that lies along the new tangent. Carrying the frame over
    // this way avoids the sudden spins a fixed up vector would cause.
    glm::vec3 m = normals[k - 1] - glm::dot(normals[k - 1], tangents[k]) * tangents[k];
    normals[k] = glm::length(m) > 1e-6f ? glm::normalize(m) : normals[k - 1];
  }
  float twist_left = 0;
  if (closed) {
    // Share out the twist a loop gathers, so its last ring meets the first.
    glm::vec3 back = normals[n - 1] - glm::dot(normals[n - 1], tangents[0]) * tangents[0];
    if (glm::length(back) > 1e-6f) {
      back = glm::normalize(back);
      // The signed angle about the first tangent from the carried frame to the one the loop
      // started with.
      twist_left =
          std::atan2(glm::dot(glm::cross(back, normals[0]), tangents[0]), glm::dot(back, normals[0]));
    }
  }
  std::vector<std::vector<std::uint32_t>> rings(static_cast<std::size_t>(n));
  for (int k = 0; k < n; ++k) {
    // With 8 rings and 80 degrees left over, ring 1 turns 10 and ring 7 turns 70, leaving the last
    // 10 to the band that closes the loop. An open tube has nothing to share and turns by 0.
    float turn = twist_left * static_cast<float>(k) / static_cast<float>(n);
    glm::vec3 t = tangents[k];
    glm::vec3 nn = normals[k] * std::cos(turn) + glm::cross(t, normals[k]) * std::sin(turn);
    glm::vec3 bn = glm::cross(t, nn);
    float along = static_cast<float>(k) / static_cast<float>(n - 1);
    for (int i = 0; i < segments; ++i) {
      float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
      rings[k].push_back(Add(piece, path[k] + radii[k] * (std::cos(a) * nn + std::sin(a) * bn), along));
    }
  }
  const int bands = closed ? n : n - 1;
  for (int k = 0; k < bands; ++k) {
    const auto& a = rings[static_cast<std::size_t>(k)];
    const auto& b = rings[static_cast<std::size_t>((k + 1) % n)];
    float v = (static_cast<float>(k) + 0.5f) / static_cast<float>(bands);
    for (int i = 0; i < segments; ++i) {
      int j = (i + 1) % segments;
      float u = (static_cast<float>(i) + 0.5f) / static_cast<float>(segments);
      Quad(piece, a[i], a[j], b[j], b[i], {u, v});
    }
  }
  if (!closed) {
    // Reversed so that this cap faces back against the path; the last ring's own order already
    // faces forward.
    std::vector<std::uint32_t> first(rings.front().rbegin(), rings.front().rend());
    Cap(piece, first, 0.0f, 0.0f);
    Cap(piece, rings.back(), 1.0f, 1.0f);
  }
  FaceOutwards(piece);
  return piece;
}

// Extrudes an x-y outline along z, centred on z = 0, with rounded edges when `bevel` is above 0.
// Fewer than three corners give an empty piece.
Piece Extrude(const std::vector<glm::vec2>& outline_in, float depth, float bevel, int bevel_segments) {
  Piece piece;
  std::vector<glm::vec2> outline = outline_in;
  if (outline.size() < 3) return piece;
  // The loop must run counter-clockwise: the inward normals are the left side of each edge, and
  // Triangulate expects that order.
  if (SignedArea(outline) < 0) std::reverse(outline.begin(), outline.end());
  const std::size_t n = outline.size();
  const float half = depth / 2;
  // Kept below half the depth so that some straight side remains: a depth of 0.2 allows at most
  // 0.095.
  bevel = std::clamp(bevel, 0.0f, half * 0.95f);
  // Inward offset directions, longer at sharp corners (capped so spikes stay spikes).
  std::vector<glm::vec2> inward(n);
  for (std::size_t i = 0; i < n; ++i) {
    glm::vec2 a = outline[(i + n - 1) % n], b = outline[i], c = outline[(i + 1) % n];
    glm::vec2 e1 = glm::normalize(b - a), e2 = glm::normalize(c - b);
    glm::vec2 n1(-e1.y, e1.x), n2(-e2.y, e2.x);
    glm::vec2 bis = n1 + n2;
    bis = glm::length(bis) > 1e-6f ? glm::normalize(bis) : n1;
    // Stretches the offset so both edges move in by the full inset. A square corner has a dot
    // product of 0.707 and a factor of 1.414; the floor of 0.35 limits the factor to about 2.86.
    float scale = 1.0f / std::max(glm::dot(bis, n1), 0.35f);
    inward[i] = bis * scale;
  }
  struct Layer {
    float inset, z;
  };
  std::vector<Layer> layers;
  // Without a bevel each side has a single layer; otherwise it has s + 1 layers along a quarter
  // circle.
  const int s = bevel > 0 ? std::max(bevel_segments, 1) : 0;
  for (int k = s; k >= 0; --k) {
    float a = static_cast<float>(k) / static_cast<float>(std::max(s, 1)) * kPi / 2;
    // From the back face towards the middle. With depth 0.2 and bevel 0.04 it starts at z = -0.1,
    // inset 0.04, and ends at z = -0.06 with no inset. The next loop mirrors it to the front, so
    // the layers rise in z.
    layers.push_back({bevel * (1 - std::cos(a)), -(half - bevel + bevel * std::sin(a))});
  }
  for (int k = 0; k <= s; ++k) {
    float a = static_cast<float>(k) / static_cast<float>(std::max(s, 1)) * kPi / 2;
    layers.push_back({bevel * (1 - std::cos(a)), half - bevel + bevel * std::sin(a)});
  }
  std::vector<std::vector<std::uint32_t>> rings;
  for (std::size_t l = 0; l < layers.size(); ++l) {
    std::vector<std::uint32_t> ring;
    for (std::size_t i = 0; i < n; ++i) {
      glm::vec2 p = outline[i] + inward[i] * layers[l].inset;
      // Every corner counts as halfway along, whatever its height or depth.
      ring.push_back(Add(piece, {p.x, p.y, layers[l].z}, 0.5f));
    }
    rings.push_back(std::move(ring));
  }
  // u follows the distance round the outline rather than the corner number, so stripes of colour
  // keep an even width. On a 4 x 1 rectangle a first edge of length 4 has its middle at 2 / 10 =
  // 0.2.
  float perimeter = 0;
  std::vector<float> at(n + 1, 0.0f);
  for (std::size_t i = 0; i < n; ++i) {
    perimeter += glm::length(outline[(i + 1) % n] - outline[i]);
    at[i + 1] = perimeter;
  }
  for (std::size_t l = 0; l + 1 < rings.size(); ++l) {
    float v = (static_cast<float>(l) + 0.5f) / static_cast<float>(rings.size() - 1);
    for (std::size_t i = 0; i < n; ++i) {
      std::size_t j = (i + 1) % n;
      float u = (at[i] + at[i + 1]) / 2 / std::max(perimeter, 1e-6f);
      Quad(piece, rings[l][i], rings[l][j], rings[l + 1][j], rings[l + 1][i], {u, v});
    }
  }
  std::vector<glm::vec2> cap(n);
  // The same points, in the same order, as the first and last rings, so one triangulation indexes
  // both caps.
  for (std::size_t i = 0; i < n; ++i) cap[i] = outline[i] + inward[i] * bevel;
  std::vector<int> tris = shapes::Triangulate(cap);
  glm::vec2 low(1e9f), high(-1e9f);
  for (glm::vec2 p : outline) low = glm::min(low, p), high = glm::max(high, p);
  for (std::size_t t = 0; t + 2 < tris.size(); t += 3) {
    glm::vec2 mid = (cap[tris[t]] + cap[tris[t + 1]] + cap[tris[t + 2]]) / 3.0f;
    // Caps are painted by place in the outline's box, u across and v up, unlike the walls.
    glm::vec2 uv = (mid - low) / glm::max(high - low, glm::vec2(1e-6f));
    const auto& front = rings.back();
    const auto& back = rings.front();
    Triangle(piece, front[tris[t]], front[tris[t + 1]], front[tris[t + 2]], uv);
    // Two corners are swapped so that the back cap faces -z.
    Triangle(piece, back[tris[t]], back[tris[t + 2]], back[tris[t + 1]], uv);
  }
  FaceOutwards(piece);
  return piece;
}

// Converts an engine mesh, merging vertices that share a place. Finish needs the shared corners to
// find the triangles that meet there; the mesh's own normals and uvs are not carried over.
Piece FromMesh(const Mesh& mesh) {
  Piece piece;
  std::map<std::tuple<long, long, long>, std::uint32_t> welded;
  std::vector<std::uint32_t> remap(mesh.positions.size());
  glm::vec3 low = mesh.boundsMin(), high = mesh.boundsMax();
  for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
    glm::vec3 p = mesh.positions[i];
    // Positions are rounded to steps of 0.0001. The first vertex in a step keeps its exact place
    // and the rest are mapped to it; a triangle that collapses through this is dropped by
    // Triangle.
    auto key = std::make_tuple(std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f));
    auto [it, fresh] = welded.try_emplace(key, 0);
    if (fresh) it->second = Add(piece, p, (p.y - low.y) / std::max(high.y - low.y, 1e-6f));
    remap[i] = it->second;
  }
  for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    std::uint32_t a = remap[mesh.indices[t]], b = remap[mesh.indices[t + 1]], c = remap[mesh.indices[t + 2]];
    glm::vec3 mid = (piece.positions[a] + piece.positions[b] + piece.positions[c]) / 3.0f;
    // The angle round the y axis mapped to 0 to 1, with +x at 0.5.
    glm::vec2 uv(std::atan2(mid.z, mid.x) / (2 * kPi) + 0.5f,
                 (mid.y - low.y) / std::max(high.y - low.y, 1e-6f));
    // Engine meshes wind clockwise seen from outside.
    Triangle(piece, a, c, b, uv);
  }
  FaceOutwards(piece);
  return piece;
}

// Widens x and z towards the top and narrows them below, leaving the middle as it is: 0.5 gives
// 1.5 times at the top and 0.5 times at the bottom.
void Taper(Piece& piece, float amount) {
  if (amount == 0) return;
  Span h = Height(piece);
  float mid = (h.low + h.high) / 2, half = std::max((h.high - h.low) / 2, 1e-6f);
  for (glm::vec3& p : piece.positions) {
    // The floor keeps amounts beyond 1 either way from shrinking an end to a point or turning it
    // inside out.
    float k = std::max(1.0f + amount * (p.y - mid) / half, 0.02f);
    p.x *= k;
    p.z *= k;
  }
}

// Curls the height into an arc towards +x, or -x for negative angles, with the bottom staying put.
// The line x = 0 keeps its length: a height of 2 bent by 90 degrees has radius 2 / 1.571 = 1.273,
// so its top moves to x = 1.273, 1.273 above the bottom.
void Bend(Piece& piece, float degrees) {
  if (degrees == 0) return;
  Span h = Height(piece);
  float length = std::max(h.high - h.low, 1e-6f);
  float total = glm::radians(degrees);
  float radius = length / total;
  for (glm::vec3& p : piece.positions) {
    float a = (p.y - h.low) / length * total;
    // Both the angle and this radius are taken from the old position before x and y are
    // overwritten.
    float r = radius - p.x;
    p.x = radius - r * std::cos(a);
    p.y = h.low + r * std::sin(a);
  }
}

void Twist(Piece& piece, float degrees) {
  if (degrees == 0) return;
  Span h = Height(piece);
  float length = std::max(h.high - h.low, 1e-6f);
  for (glm::vec3& p : piece.positions) {
    // The turn is split about the middle: 90 degrees means -45 at the bottom and +45 at the top.
    float a = glm::radians(degrees) * ((p.y - h.low) / length - 0.5f);
    float c = std::cos(a), s = std::sin(a);
    p = {c * p.x - s * p.z, p.y, s * p.x + c * p.z};
  }
}

// Adds up signed tetrahedra from the origin to each triangle. For a closed surface the sum does
// not depend on where the piece stands, and it is positive when the triangles wind
// counter-clockwise seen from outside.
double SignedVolume(const Piece& piece) {
  double volume = 0;
  for (std::size_t t = 0; t + 2 < piece.triangles.size(); t += 3) {
    glm::dvec3 a = piece.positions[piece.triangles[t]];
    glm::dvec3 b = piece.positions[piece.triangles[t + 1]];
    glm::dvec3 c = piece.positions[piece.triangles[t + 2]];
    volume += glm::dot(a, glm::cross(b, c)) / 6.0;
  }
  return volume;
}

// Flips the whole piece or nothing, so its triangles must already agree with one another. Their
// order is kept, which leaves `surface` and `colors` matched; a flat piece with zero volume is
// left as it is.
void FaceOutwards(Piece& piece) {
  if (SignedVolume(piece) >= 0) return;
  for (std::size_t t = 0; t + 2 < piece.triangles.size(); t += 3)
    std::swap(piece.triangles[t + 1], piece.triangles[t + 2]);
}

Mesh Finish(const std::vector<Piece>& pieces, const std::vector<float>& crease_degrees, int palette_size) {
  Mesh mesh;
  mesh.name = "model";
  for (std::size_t p = 0; p < pieces.size(); ++p) {
    const Piece& piece = pieces[p];
    // Angles are compared as cosines, where a larger value means a smaller angle. At 40 degrees
    // the limit is 0.766: faces of a cube (0) stay flat, while the sides of a 24-segment cylinder,
    // 15 degrees apart (0.966), blend. Pieces without an entry use 40.
    const float crease = std::cos(glm::radians(p < crease_degrees.size() ? crease_degrees[p] : 40.0f));
    const std::size_t count = piece.triangles.size() / 3;
    std::vector<glm::vec3> face(count);
    std::vector<std::vector<std::uint32_t>> touching(piece.positions.size());
    for (std::size_t t = 0; t < count; ++t) {
      glm::vec3 a = piece.positions[piece.triangles[3 * t]];
      glm::vec3 b = piece.positions[piece.triangles[3 * t + 1]];
      glm::vec3 c = piece.positions[piece.triangles[3 * t + 2]];
      face[t] = glm::cross(b - a, c - a);  // length: twice the area, so bigger faces weigh more
      for (int k = 0; k < 3; ++k)
        touching[piece.triangles[3 * t + k]].push_back(static_cast<std::uint32_t>(t));
    }
    // Corners may share a mesh vertex only when position, colour and normal all match, since the
    // uv and the normal are stored per vertex. A colour border therefore splits vertices even on a
    // smooth surface.
    struct Key {
      std::uint32_t corner;
      int color;
      long nx, ny, nz;
      bool operator==(const Key&) const = default;
    };
    struct KeyHash {
      std::size_t operator()(const Key& k) const {
        return ((static_cast<std::size_t>(k.corner) * 31u + static_cast<std::size_t>(k.color)) * 1000003u) ^
               static_cast<std::size_t>(k.nx * 73856093L ^ k.ny * 19349663L ^ k.nz * 83492791L);
      }
    };
    // Made afresh for each piece, because corner numbers start again at 0 in each one.
    std::unordered_map<Key, std::uint32_t, KeyHash> made;
    for (std::size_t t = 0; t < count; ++t) {
      glm::vec3 own = glm::length(face[t]) > 0 ? glm::normalize(face[t]) : glm::vec3(0, 1, 0);
      int color = piece.colors[t];
      std::uint32_t corners[3];
      for (int k = 0; k < 3; ++k) {
        std::uint32_t corner = piece.triangles[3 * t + k];
        glm::vec3 sum(0.0f);
        // Sums the faces at this corner that lie within the crease angle of this triangle, so two
        // triangles meeting at a corner can get different normals there.
        for (std::uint32_t other : touching[corner]) {
          glm::vec3 f = face[other];
          float length = glm::length(f);
          if (length <= 0) continue;
          if (glm::dot(f / length, own) >= crease) sum += f;
        }
        glm::vec3 normal = glm::length(sum) > 0 ? glm::normalize(sum) : own;
        // Rounding to thousandths lets normals that differ by float noise find the same vertex.
        Key key{corner, color, std::lround(normal.x * 1000), std::lround(normal.y * 1000),
                std::lround(normal.z * 1000)};
        auto [it, fresh] = made.try_emplace(key, 0);
        if (fresh) {
          it->second = static_cast<std::uint32_t>(mesh.positions.size());
          mesh.positions.push_back(piece.positions[corner]);
          mesh.normals.push_back(normal);
          mesh.uvs.push_back(PaletteUv(color, palette_size));
        }
        corners[k] = it->second;
      }
      // The engine winds clockwise seen from outside.
      mesh.indices.insert(mesh.indices.end(), {corners[0], corners[2], corners[1]});
    }
  }
  return mesh;
}

}  // namespace engine::modelling
