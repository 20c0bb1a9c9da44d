/*
 * Checks generated meshes by their geometry instead of stored data. Descriptions from AllShapes
 * are built and tested for closedness, size, winding and normals; flat outlines are triangulated
 * and compared by area; and JSON descriptions are parsed to see that bad ones are refused with a
 * single logged error.
 */
#include "engine/render/mesh_shapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <map>
#include <nlohmann/json.hpp>
#include <tuple>

#include "engine/core/log.h"
#include "engine/render/mesh_description.h"
#include "support/position_key.h"

namespace {

using engine::MeshDescription;

// The solid test covers a shape or outline only if it is listed here. Trailing fields left out
// keep the defaults of MeshDescription.
std::vector<MeshDescription> AllShapes() {
  std::vector<MeshDescription> list;
  list.push_back({"capsule", {0.5f, 0.9f, 0.45f}});
  for (const char* shape : {"box", "rounded_box", "sphere", "cylinder", "cone", "torus", "octahedron",
                            "tetrahedron", "icosahedron"}) {
    list.push_back({shape, {0.8f, 0.6f, 0.7f}});
  }
  for (const char* outline : {"polygon", "star", "heart", "cross", "moon", "drop"}) {
    list.push_back({"prism", {0.8f, 0.3f, 0.7f}, outline});
  }
  for (const char* outline : {"polygon", "star", "heart", "cross", "drop"}) {
    list.push_back({"pyramid", {0.8f, 0.6f, 0.7f}, outline});
  }
  list.push_back({"bipyramid", {0.6f, 0.9f, 0.6f}, "polygon", 5});
  list.push_back({"cone", {0.7f, 0.7f, 0.7f}, "polygon", 0, 0.6f});
  return list;
}

// Positions rounded so that seams of duplicated vertices meet.
using glint_test::Key;
using glint_test::Point;

TEST(MeshShapes, EverySolidIsClosedFillsItsSizeAndWindsClockwiseFromOutside) {
  for (const MeshDescription& d : AllShapes()) {
    std::string name = engine::ToJson(d).dump();
    engine::Mesh mesh = engine::BuildMesh(d);
    // An ASSERT ends the whole test at the first bad shape, so the later checks can index the
    // arrays freely; an EXPECT lets the remaining shapes run.
    ASSERT_FALSE(mesh.indices.empty()) << name;
    ASSERT_EQ(mesh.normals.size(), mesh.positions.size()) << name;
    ASSERT_EQ(mesh.uvs.size(), mesh.positions.size()) << name;
    glm::vec3 size = mesh.boundsMax() - mesh.boundsMin();
    for (int axis = 0; axis < 3; ++axis)
      EXPECT_NEAR(size[axis], d.size[axis], 0.02f) << name << " axis " << axis;

    std::map<std::pair<Point, Point>, int> edges;
    for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
      std::uint32_t i[3] = {mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]};
      for (std::uint32_t v : i) ASSERT_LT(v, mesh.positions.size()) << name;
      glm::vec3 a = mesh.positions[i[0]], b = mesh.positions[i[1]], c = mesh.positions[i[2]];
      glm::vec3 normal = mesh.normals[i[0]] + mesh.normals[i[1]] + mesh.normals[i[2]];
      // Seen from outside, a clockwise triangle has a cross product that points inwards, against
      // its normals. For a (0,0), b (0,1), c (1,0), its z is 0 * 0 - 1 * 1 = -1.
      EXPECT_LT(glm::dot(glm::cross(b - a, c - a), normal), 0) << name << " triangle " << t / 3;
      for (int k = 0; k < 3; ++k)
        edges[{Key(mesh.positions[i[k]]), Key(mesh.positions[i[(k + 1) % 3]])}] += 1;
    }
    // Closed and consistently wound: every directed edge is matched by its reverse once.
    int open = 0;
    for (const auto& [edge, count] : edges) {
      auto reverse = edges.find({edge.second, edge.first});
      // Stricter than pairing alone: an edge used twice in one direction also counts as open.
      if (count != 1 || reverse == edges.end() || reverse->second != 1) ++open;
    }
    EXPECT_EQ(open, 0) << name;
    for (const glm::vec3& n : mesh.normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f) << name;
  }
}

TEST(MeshShapes, TriangulatedOutlinesCoverTheirArea) {
  for (const auto& outline : {engine::shapes::Star(5, 0.4f), engine::shapes::Heart(), engine::shapes::Moon(),
                              engine::shapes::Cross(), engine::shapes::Drop()}) {
    float area = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
      glm::vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
      // The shoelace sum, which is positive for a counter-clockwise outline.
      area += (a.x * b.y - b.x * a.y) * 0.5f;
    }
    ASSERT_GT(area, 0) << "outlines run counter-clockwise";
    std::vector<int> triangles = engine::shapes::Triangulate(outline);
    // A simple polygon of n points splits into n - 2 triangles: 10 points give 8 triangles, or 24
    // indices.
    ASSERT_EQ(triangles.size(), (outline.size() - 2) * 3);
    float covered = 0;
    for (std::size_t t = 0; t < triangles.size(); t += 3) {
      glm::vec2 a = outline[triangles[t]], b = outline[triangles[t + 1]], c = outline[triangles[t + 2]];
      float part = ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
      // Each triangle must keep the outline's direction. Together with the matching total below,
      // this rules out flipped triangles that cancel an overlap.
      EXPECT_GT(part, 0);
      covered += part;
    }
    EXPECT_NEAR(covered, area, 1e-4f);
  }
}

TEST(MeshDescription, MalformedDescriptionsAreRefusedWithOneError) {
  struct Case {
    const char* json;
    const char* says;
  };
  for (Case c : {Case{R"({"shape": "blob"})", "unknown mesh shape 'blob'"},
                 Case{R"({"shape": "prism", "outline": "squiggle"})", "unknown mesh outline"},
                 Case{R"({"shape": "box", "size": [1, 2]})", "size must be"},
                 Case{R"({"shape": "box", "size": [1, -1, 1]})", "must be positive"},
                 Case{R"({"shape": "box", "sides": "many"})", "malformed"},
                 Case{R"([1, 2, 3])", "must be an object"}}) {
    // Made anew for each case, so the counts start from zero.
    engine::LogCapture log;
    EXPECT_FALSE(engine::ParseMeshDescription(nlohmann::json::parse(c.json), "element/7")) << c.json;
    EXPECT_EQ(log.Count(engine::LogLevel::kError), 1) << c.json;
    // Both counts being 1 means that the single error is the one naming the element.
    EXPECT_EQ(log.Count(engine::LogLevel::kError, "element/7"), 1) << c.json;
    EXPECT_TRUE(log.Contains(c.says)) << c.json;
  }
  // A single number for the size stands for all three axes.
  auto good = engine::ParseMeshDescription(nlohmann::json::parse(R"({"shape": "sphere", "size": 0.8})"), "x");
  ASSERT_TRUE(good);
  EXPECT_EQ(good->size, glm::vec3(0.8f));
  EXPECT_EQ(engine::SharedMesh(*good), engine::SharedMesh(*good)) << "one mesh per description";
}

}  // namespace
