/*
 * Tests the modelling builders, the deformations and the JSON model descriptions built on them.
 * Pieces go through Finish to become a mesh, which CheckClosed tests for gaps and winding while it
 * measures the volume, so a builder can be compared with the formula for its ideal solid. Model
 * descriptions go through Build, whose result is checked for palette uvs, fitted size and hulls,
 * and malformed ones must be refused with a reason.
 */
#include "engine/render/modelling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <tuple>

#include "engine/core/log.h"
#include "engine/render/mesh_description.h"
#include "engine/render/model_description.h"
#include "support/position_key.h"

namespace {

namespace modelling = engine::modelling;
constexpr float kPi = 3.14159265f;

using glint_test::Key;
using glint_test::Point;

// Closed: every edge between two positions is crossed once each way. Returns the volume the
// clockwise-from-outside winding encloses (negative when it faces inwards).
double CheckClosed(const engine::Mesh& mesh, const std::string& name) {
  std::map<std::pair<Point, Point>, int> edges;
  double volume = 0;
  for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    glm::vec3 a = mesh.positions[mesh.indices[t]], b = mesh.positions[mesh.indices[t + 1]],
              c = mesh.positions[mesh.indices[t + 2]];
    glm::vec3 normal =
        mesh.normals[mesh.indices[t]] + mesh.normals[mesh.indices[t + 1]] + mesh.normals[mesh.indices[t + 2]];
    // The small allowance lets triangles without area pass, since their cross product is zero.
    EXPECT_LT(glm::dot(glm::cross(b - a, c - a), normal), 1e-9f) << name << ": triangle " << t / 3;
    // Adds the signed volume of the tetrahedron between the triangle and the origin. Parts outside
    // the solid cancel, so the origin may lie anywhere. The minus makes clockwise winding count as
    // positive, and doubles keep the many small terms from losing precision.
    volume -= glm::dot(glm::dvec3(a), glm::cross(glm::dvec3(b), glm::dvec3(c))) / 6.0;
    for (int k = 0; k < 3; ++k) {
      edges[{Key(mesh.positions[mesh.indices[t + k]]), Key(mesh.positions[mesh.indices[t + (k + 1) % 3]])}] +=
          1;
    }
  }
  int open = 0;
  for (const auto& [edge, count] : edges) {
    auto back = edges.find({edge.second, edge.first});
    // An edge may be used more than once, provided it is crossed equally often the other way, as
    // where two parts of a solid touch.
    if (back == edges.end() || back->second != count) ++open;
  }
  EXPECT_EQ(open, 0) << name << ": edges without a partner";
  return volume;
}

// Runs counter-clockwise and does not repeat the first point at the end; whoever uses it has to
// close the ring.
std::vector<glm::vec2> Circle(float r, int n, glm::vec2 centre) {
  std::vector<glm::vec2> points;
  for (int i = 0; i < n; ++i) {
    float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
    points.push_back(centre + r * glm::vec2(std::cos(a), std::sin(a)));
  }
  return points;
}

TEST(Modelling, EveryBuilderMakesAClosedSolidOfTheRightVolume) {
  std::vector<glm::vec2> half_circle;
  // Both ends are included: 25 points from the bottom pole (0, -0.5) through (0.5, 0) at i = 12 to
  // the top pole.
  for (int i = 0; i <= 24; ++i) {
    float a = kPi * static_cast<float>(i) / 24.0f;
    half_circle.push_back({0.5f * std::sin(a), -0.5f * std::cos(a)});
  }
  std::vector<glm::vec3> loop;
  // 32 points without a repeat of the first; the `true` passed to Tube joins the ends.
  for (int i = 0; i < 32; ++i) {
    float a = 2 * kPi * static_cast<float>(i) / 32.0f;
    loop.push_back({0.5f * std::cos(a), 0, 0.5f * std::sin(a)});
  }
  // Listed clockwise, so the extrusion has to turn it round or its volume would come out negative.
  std::vector<glm::vec2> reversed_square = {{-0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, -0.5f}};
  struct Case {
    const char* name;
    modelling::Piece piece;
    double volume;
    double tolerance;  // relative
  };
  // The ring's volume is 2 * pi² * big * r², about 0.222. The tolerances allow for facets: a
  // circle of 24 sides has about 1.1% less area than a true one.
  const double r = 0.15, big = 0.5;
  // For the bevelled case, rounding an edge by 0.05 removes 0.05² * (1 - pi / 4) per unit of
  // length. With a perimeter of 4 on two faces, that takes about 0.0043 from 0.2.
  std::vector<Case> cases = {
      {"lathe sphere", modelling::Lathe(half_circle, 32), 4.0 / 3 * kPi * 0.125, 0.02},
      {"lathe cylinder, flat caps", modelling::Lathe({{0.4f, 0}, {0.4f, 1}}, 48), kPi * 0.16, 0.01},
      {"lathe ring", modelling::Lathe(Circle(0.15f, 24, {0.5f, 0}), 48, true), 2 * kPi * kPi * big * r * r,
       0.02},
      {"tube", modelling::Tube({{0, 0, 0}, {0, 0.5f, 0}, {0, 1, 0}}, {0.1f, 0.1f, 0.1f}, 32), kPi * 0.01,
       0.01},
      {"tube loop", modelling::Tube(loop, std::vector<float>(32, 0.1f), 24, true), 2 * kPi * kPi * 0.5 * 0.01,
       0.03},
      {"extrusion, drawn either way", modelling::Extrude(reversed_square, 0.2f, 0, 0), 0.2, 0.001},
      {"bevelled extrusion", modelling::Extrude(reversed_square, 0.2f, 0.05f, 3),
       0.2 - 4 * 0.05 * 0.05 * (1 - kPi / 4) * 2, 0.03},
  };
  for (Case& c : cases) {
    engine::Mesh mesh = modelling::Finish({c.piece}, {40.0f}, 1);
    double volume = CheckClosed(mesh, c.name);
    // The tolerance is relative, and the expected volume is positive, so a solid facing inwards
    // fails here.
    EXPECT_NEAR(volume, c.volume, c.volume * c.tolerance) << c.name;
  }
}

TEST(Modelling, NormalsAreSmoothOnCurvesAndCrispAtEdges) {
  std::vector<glm::vec2> half_circle;
  for (int i = 0; i <= 16; ++i) {
    float a = kPi * static_cast<float>(i) / 16.0f;
    half_circle.push_back({0.5f * std::sin(a), -0.5f * std::cos(a)});
  }
  // The ball is centred on the origin, so each normal should point along its own position; a dot
  // product above 0.99 allows about 8 degrees.
  engine::Mesh ball = modelling::Finish({modelling::Lathe(half_circle, 24)}, {40.0f}, 1);
  for (std::size_t i = 0; i < ball.positions.size(); ++i)
    ASSERT_GT(glm::dot(ball.normals[i], glm::normalize(ball.positions[i])), 0.99f) << "ball corner " << i;
  // No corner is split on a smooth surface, so nothing but the poles' fans repeats.
  EXPECT_LT(ball.positions.size(), 24u * 17u);

  engine::Mesh can = modelling::Finish({modelling::Lathe({{0.4f, 0}, {0.4f, 1}}, 24)}, {40.0f}, 1);
  int side = 0, cap = 0;
  for (std::size_t i = 0; i < can.positions.size(); ++i) {
    glm::vec3 n = can.normals[i];
    // Corners on the caps point straight up or down and the rest must be level. A rim corner
    // shared by cap and side would have a slanted normal and fail the check in the other branch.
    if (std::abs(n.y) > 0.999f) {
      ++cap;
    } else {
      ASSERT_LT(std::abs(n.y), 1e-3f) << "the rim's corners are split, corner " << i;
      ++side;
    }
  }
  EXPECT_GT(side, 0);
  EXPECT_GT(cap, 0);
}

TEST(Modelling, DeformationsKeepTheSolidClosedAndMoveItAsNamed) {
  modelling::Piece straight = modelling::Tube({{0, 0, 0}, {0, 0.5f, 0}, {0, 1, 0}}, {0.1f, 0.1f, 0.1f}, 12);
  // Separate copies, because each deformation changes its piece in place.
  modelling::Piece bent = straight, tapered = straight, twisted = straight;
  modelling::Bend(bent, 90);
  modelling::Taper(tapered, 0.5f);
  modelling::Twist(twisted, 90);
  for (const auto& [name, piece] : {std::pair{"bent", bent}, {"tapered", tapered}, {"twisted", twisted}}) {
    CheckClosed(modelling::Finish({piece}, {40.0f}, 1), name);
  }
  // A quarter bend takes the top over to the side: it ends up about 2/pi along +x.
  glm::vec3 top = bent.positions.back();
  // A length of 1 bent through a quarter circle has radius 1 / (pi / 2) = 2 / pi, about 0.64, so
  // the end of the axis is that far along both x and y. This relies on Tube putting its last
  // position at the top.
  EXPECT_NEAR(top.x, 2 / kPi, 0.05f);
  EXPECT_NEAR(top.y, 2 / kPi, 0.05f);
  // Tapering by 0.5 widens the top's radius from 0.1 to 0.1 * 1.5 = 0.15.
  engine::Mesh wide = modelling::Finish({tapered}, {40.0f}, 1);
  EXPECT_NEAR(wide.boundsMax().x, 0.15f, 0.01f) << "the top is half as wide again";
}

// ASSERT cannot be used in a function that returns a value, so a failed read is recorded and an
// empty model handed back instead of dereferencing nothing.
engine::BuiltModel Build(const char* json, float size = 1.0f) {
  std::string error;
  auto model = engine::ReadModelDescription(nlohmann::json::parse(json), error);
  EXPECT_TRUE(model) << error;
  return model ? engine::BuildModel(*model, size) : engine::BuiltModel{};
}

TEST(ModelDescription, PartsArePaintedFromThePaletteAndTheWholeFitsItsSize) {
  engine::BuiltModel built = Build(R"({"colors": ["#FF0000", "#00FF00", "#0000FF"], "parts": [
      {"lathe": [[0, 0], [0.5, 0], [0.5, 2], [0, 2]], "segments": 16,
       "pattern": {"type": "stripes", "colors": [1, 2], "count": 4}},
      {"shape": "box", "dims": [0.2, 0.2, 0.2], "at": [0, 2.5, 0]}]})",
                                   0.8f);
  // Exact floats work as keys because the corners of one palette entry share the same u; a blend
  // between entries would add a fourth key.
  std::map<float, int> painted;
  for (glm::vec2 uv : built.mesh.uvs) painted[uv.x] += 1;
  for (int entry = 0; entry < 3; ++entry)
    EXPECT_GT(painted[engine::modelling::PaletteUv(entry, 3).x], 0) << "palette entry " << entry;
  EXPECT_EQ(painted.size(), 3u) << "every corner sits on an entry's centre";
  glm::vec3 low = built.mesh.boundsMin(), high = built.mesh.boundsMax();
  // Before fitting, the model is 1 wide and about 2.6 tall, from the lathe's foot to the top of
  // the box, so height is the side scaled to 0.8.
  EXPECT_NEAR(high.y - low.y, 0.8f, 1e-4f) << "the longest side is the size";
  EXPECT_NEAR(high.y + low.y, 0.0f, 1e-4f) << "centred on its box";
  ASSERT_EQ(built.hulls.size(), 1u) << "one hull unless parts ask for more";
}

TEST(ModelDescription, LongPartsSplitIntoHullsAlongTheirLength) {
  engine::BuiltModel built = Build(R"({"colors": ["#FF0000"], "parts": [
      {"tube": [[0.3, -0.3, 0], [0.3, 0.2, 0], [0, 0.5, 0], [-0.3, 0.2, 0], [-0.3, -0.3, 0]], "radius": 0.1,
       "smooth": 3, "hullPieces": 3},
      {"shape": "sphere", "dims": 0.2, "at": [0, -0.3, 0], "hull": 1}]})");
  // Three pieces of the tube plus the sphere, which asks for a hull of its own.
  ASSERT_EQ(built.hulls.size(), 4u);
  // The middle piece is the bend at the top; the gap between the legs is in no hull's box.
  for (const auto& hull : built.hulls) {
    glm::vec3 low(1e9f), high(-1e9f);
    for (glm::vec3 p : hull) low = glm::min(low, p), high = glm::max(high, p);
    // Unscaled, the arch is about 0.8 wide: 0.3 to each side plus the tube's radius of 0.1. One
    // hull over both legs would also fill the gap between them.
    EXPECT_LT(high.x - low.x, 0.8f) << "no piece spans the whole width";
  }
}

TEST(ModelDescription, MalformedModelsAreRefusedWithAReason) {
  struct Case {
    const char* json;
    const char* reason;
  };
  // Each reason is a fragment that the error must contain, not the full message. In the palette
  // case, colour 1 is out of range because a palette of one has only entry 0.
  const Case cases[] = {
      {R"({"parts": []})", "colors"},
      {R"({"colors": ["#FF0000"], "parts": []})", "at least one part"},
      {R"({"colors": ["#FF0000"], "parts": [{"lathe": [[0, 0], [1, 1]], "color": 1}]})", "palette"},
      {R"({"colors": ["#FF0000"], "parts": [{"lathe": [[0, 0], [1, 1]], "tube": [[0, 0, 0], [0, 1, 0]]}]})",
       "exactly one"},
      {R"({"colors": ["#FF0000"], "parts": [{"tube": [[0, 0, 0], [0, 1, 0]], "radius": [0.1]}]})", "radius"},
      {R"({"colors": ["#FF0000"], "parts": [{"lathe": [[0, 0], [1, 1]], "pattern": {"type": "zigzag", "colors": [0]}}]})",
       "zigzag"},
      {R"({"colors": ["#FF0000"], "parts": [{"extrude": "squiggle", "depth": 0.1}]})", "squiggle"},
      {R"({"colors": ["#FF0000"], "parts": [{"lathe": [[0, "a"], [1, 1]]}]})", "malformed"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(engine::ReadModelDescription(nlohmann::json::parse(c.json), error)) << c.json;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << " gave: " << error;
  }
  // The mesh parser takes no error string, so a model refused on this path has to report through
  // the log, under the name it was given.
  engine::LogCapture log;
  EXPECT_FALSE(engine::ParseMeshDescription(nlohmann::json::parse(R"({"shape": "model"})"), "element/7"));
  EXPECT_EQ(log.Count(engine::LogLevel::kError, "element/7"), 1);
}

}  // namespace
