// The element kinds as a player sees and handles them: solid models whose colliders follow
// their shapes, and silhouettes that tell any two kinds apart from the field camera.
#include <LinearMath/btConvexHull.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <tuple>

#include "engine/assets/asset_store.h"
#include "engine/core/game_object.h"
#include "engine/core/headless_driver.h"
#include "engine/physics/hulls_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_description.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_lod.h"
#include "engine/render/mesh_renderer.h"
#include "support/position_key.h"

namespace {

constexpr int kKinds = 120;

struct Kind {
  std::string name;
  engine::Mesh mesh;
  std::shared_ptr<engine::Texture> palette;
  std::vector<std::vector<glm::vec3>> hulls;
};

// Every kind's mesh, palette and hull corners, read once for the whole file.
const std::vector<Kind>& Kinds() {
  static const std::vector<Kind> kinds = [] {
    std::vector<Kind> out;
    engine::HeadlessDriver driver;
    auto& store = driver.runtime().Get<engine::AssetStore>();
    for (int k = 1; k <= kKinds; ++k) {
      engine::GameObject* element = store.Instantiate("element/" + std::to_string(k));
      Kind kind;
      if (element != nullptr) {
        kind.name = fmt::format("{} ({})", element->name(), k);
        if (auto* filter = element->GetComponent<engine::MeshFilter>(); filter && filter->mesh())
          kind.mesh = *filter->mesh();
        if (auto* renderer = element->GetComponent<engine::MeshRenderer>())
          kind.palette = renderer->material().texture;
        if (auto* hull = element->GetComponent<engine::MeshCollider>()) kind.hulls = {hull->HullPoints()};
        if (auto* hulls = element->GetComponent<engine::HullsCollider>()) kind.hulls = hulls->HullPoints();
        if (auto* ball = element->GetComponent<engine::SphereCollider>()) {
          // A ball as a hull of many corners, close enough to check against.
          engine::Mesh sphere = engine::BuildMesh({"sphere", glm::vec3(2 * ball->radius())});
          for (glm::vec3& p : sphere.positions) p += ball->center();
          kind.hulls = {sphere.positions};
        }
        engine::Destroy(element);
      }
      out.push_back(std::move(kind));
    }
    return out;
  }();
  return kinds;
}

using glint_test::Key;
using glint_test::Point;

// A convex hull as the planes of its faces, normals pointing out.
struct Hull {
  std::vector<std::pair<glm::vec3, glm::vec3>> planes;  // point, normal
  double volume = 0;
  bool Holds(glm::vec3 p, float tolerance) const {
    for (const auto& [at, normal] : planes)
      if (glm::dot(p - at, normal) > tolerance) return false;
    return true;
  }
};

Hull HullOf(const std::vector<glm::vec3>& corners) {
  Hull hull;
  std::vector<btVector3> input;
  for (glm::vec3 c : corners) input.emplace_back(c.x, c.y, c.z);
  HullDesc desc(QF_TRIANGLES, static_cast<unsigned>(input.size()), input.data());
  HullLibrary library;
  HullResult result;
  if (library.CreateConvexHull(desc, result) != QE_OK) return hull;
  glm::vec3 centre(0.0f);
  for (glm::vec3 c : corners) centre += c / static_cast<float>(corners.size());
  for (unsigned t = 0; t + 2 < result.mNumIndices; t += 3) {
    auto at = [&](unsigned i) {
      const btVector3& v = result.m_OutputVertices[result.m_Indices[t + i]];
      return glm::vec3(v.x(), v.y(), v.z());
    };
    glm::vec3 a = at(0), b = at(1), c = at(2);
    glm::vec3 n = glm::cross(b - a, c - a);
    if (glm::length(n) < 1e-9f) continue;
    n = glm::normalize(n);
    if (glm::dot(a - centre, n) < 0) n = -n;
    hull.planes.push_back({a, n});
    hull.volume += std::abs(glm::dot(glm::dvec3(a - centre),
                                     glm::cross(glm::dvec3(b - centre), glm::dvec3(c - centre)))) /
                   6.0;
  }
  library.ReleaseResult(result);
  return hull;
}

// Checks that `indices` over the mesh's vertices close a surface wound clockwise seen from
// outside, every corner's normal on the outer side (with `normals`); returns its volume.
double ExpectSolid(const std::string& what, const engine::Mesh& mesh,
                   const std::vector<std::uint32_t>& indices, bool normals) {
  std::map<std::pair<Point, Point>, int> edges;
  double volume = 0;
  int inward = 0;
  for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
    const std::uint32_t* i = &indices[t];
    glm::vec3 a = mesh.positions[i[0]], b = mesh.positions[i[1]], c = mesh.positions[i[2]];
    glm::vec3 outward = -glm::cross(b - a, c - a);
    for (int k = 0; k < 3 && normals; ++k)
      if (glm::dot(mesh.normals[i[k]], outward) <= 0) ++inward;
    volume += glm::dot(glm::dvec3(a), glm::cross(glm::dvec3(c), glm::dvec3(b))) / 6.0;
    for (int k = 0; k < 3; ++k) edges[{Key(mesh.positions[i[k]]), Key(mesh.positions[i[(k + 1) % 3]])}] += 1;
  }
  int open = 0;
  for (const auto& [edge, count] : edges) {
    auto back = edges.find({edge.second, edge.first});
    if (back == edges.end() || back->second != count) ++open;
  }
  EXPECT_EQ(open, 0) << what << ": the mesh has holes";
  EXPECT_EQ(inward, 0) << what << ": normals face inwards";
  EXPECT_GT(volume, 0.0) << what << ": the surface faces inwards";
  return volume;
}

TEST(ElementModels, EveryKindIsClosedFacesOutwardsAndItsHullsFollowIt) {
  for (const Kind& kind : Kinds()) {
    const engine::Mesh& mesh = kind.mesh;
    ASSERT_FALSE(mesh.indices.empty()) << kind.name;
    const double volume = ExpectSolid(kind.name, mesh, mesh.indices, true);
    // So are the coarser versions drawn when the kind is small, lit or into the shadow map,
    // and they hold about as much.
    for (const bool depth_only : {false, true}) {
      for (const engine::MeshLod& lod : engine::SimplifiedLods(mesh, depth_only)) {
        const std::string what = fmt::format("{} in {} triangles{}", kind.name, lod.indices.size() / 3,
                                             depth_only ? " for depth" : "");
        EXPECT_NEAR(ExpectSolid(what, mesh, lod.indices, !depth_only), volume, 0.08 * volume) << what;
      }
    }
    glm::vec3 low = mesh.boundsMin(), high = mesh.boundsMax(), size = high - low;
    const double box = static_cast<double>(size.x) * size.y * size.z;

    ASSERT_FALSE(kind.hulls.empty()) << kind.name;
    double hull_volume = 0;
    std::vector<Hull> hulls;
    glm::vec3 hull_low(1e9f), hull_high(-1e9f);
    for (const auto& corners : kind.hulls) {
      hulls.push_back(HullOf(corners));
      hull_volume += hulls.back().volume;
      for (glm::vec3 c : corners) hull_low = glm::min(hull_low, c), hull_high = glm::max(hull_high, c);
    }
    // The hulls reach as far as the mesh on every side, and no further.
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(hull_low[axis], low[axis], 0.06f) << kind.name << " axis " << axis;
      EXPECT_NEAR(hull_high[axis], high[axis], 0.06f) << kind.name << " axis " << axis;
    }
    // Within the kind's size: more than a sliver of its box, less than the box.
    EXPECT_LE(hull_volume, box * 1.02) << kind.name;
    EXPECT_GE(hull_volume, box * 0.12) << kind.name;
    // And the mesh is inside: nearly every corner lies in a hull, give or take a tenth of the
    // kind's size (a hull of twenty corners round a ball sits a fifth of the radius inside it).
    const float tolerance = 0.1f * std::max({size.x, size.y, size.z});
    int outside = 0;
    for (glm::vec3 p : mesh.positions) {
      bool held =
          std::any_of(hulls.begin(), hulls.end(), [&](const Hull& h) { return h.Holds(p, tolerance); });
      if (!held) ++outside;
    }
    EXPECT_LE(outside, static_cast<int>(mesh.positions.size()) / 50)
        << kind.name << ": the hulls miss the shape";
  }
}

// ---- silhouettes ----

// What the field camera shows of one kind: the pixels it covers, and per colour family the
// pixels of that family (only the families it shows).
constexpr int kGrid = 96;
constexpr int kWords = kGrid * kGrid / 64;
using Bits = std::array<std::uint64_t, kWords>;
struct Mask {
  Bits any{};
  std::vector<std::pair<int, Bits>> families;  // by family number
  int area = 0;
};

// Colour families a player tells apart at a glance: 24 hues, each bright or dark, and black,
// grey and white among the pale colours.
int FamilyOf(const std::uint8_t* rgb) {
  float r = rgb[0] / 255.0f, g = rgb[1] / 255.0f, b = rgb[2] / 255.0f;
  float high = std::max({r, g, b}), low = std::min({r, g, b});
  float saturation = high > 0 ? (high - low) / high : 0;
  if (saturation < 0.2f || high < 0.2f) return high < 0.3f ? 0 : high < 0.7f ? 1 : 2;
  float hue;
  if (high == r) {
    hue = std::fmod((g - b) / (high - low) + 6.0f, 6.0f);
  } else if (high == g) {
    hue = (b - r) / (high - low) + 2.0f;
  } else {
    hue = (r - g) / (high - low) + 4.0f;
  }
  return 3 + 2 * (static_cast<int>(hue * 4.0f) % 24) + (high < 0.6f ? 1 : 0);
}

// An element's size on a 450x800 screen: the field camera shows 15 units over 800 pixels;
// elements are scaled by 1.3.
constexpr float kPixelsPerUnit = 800.0f / 15.0f * 1.3f;

// The kind at an element's size on a 450x800 screen, turned by `rest`, centred on its box.
Mask Silhouette(const Kind& kind, glm::quat rest, glm::vec3 right, glm::vec3 up, glm::vec3 forward) {
  const engine::Mesh& mesh = kind.mesh;
  std::vector<glm::vec3> screen;
  glm::vec2 low(1e9f), high(-1e9f);
  for (glm::vec3 p : mesh.positions) {
    glm::vec3 q = rest * p;
    glm::vec3 s(glm::dot(q, right) * kPixelsPerUnit, glm::dot(q, up) * kPixelsPerUnit, glm::dot(q, forward));
    screen.push_back(s);
    low = glm::min(low, glm::vec2(s)), high = glm::max(high, glm::vec2(s));
  }
  glm::vec2 shift = glm::vec2(kGrid / 2.0f) - (low + high) / 2.0f;
  std::vector<float> depth(kGrid * kGrid, 1e9f);
  std::vector<int> family(kGrid * kGrid, -1);
  for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    glm::vec3 a = screen[mesh.indices[t]], b = screen[mesh.indices[t + 1]], c = screen[mesh.indices[t + 2]];
    a += glm::vec3(shift, 0), b += glm::vec3(shift, 0), c += glm::vec3(shift, 0);
    float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (std::abs(area) < 1e-6f) continue;
    glm::vec2 uv = mesh.uvs[mesh.indices[t]];
    int f = 2;
    if (kind.palette && kind.palette->width > 0) {
      int x = std::clamp(static_cast<int>(uv.x * kind.palette->width), 0, kind.palette->width - 1);
      f = FamilyOf(&kind.palette->pixels[static_cast<std::size_t>(x) * 4]);
    }
    int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
    int x1 = std::min(kGrid - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
    int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
    int y1 = std::min(kGrid - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) {
        glm::vec2 p(x + 0.5f, y + 0.5f);
        float w0 = ((b.x - p.x) * (c.y - p.y) - (b.y - p.y) * (c.x - p.x)) / area;
        float w1 = ((c.x - p.x) * (a.y - p.y) - (c.y - p.y) * (a.x - p.x)) / area;
        float w2 = 1 - w0 - w1;
        if (w0 < 0 || w1 < 0 || w2 < 0) continue;
        float d = w0 * a.z + w1 * b.z + w2 * c.z;
        int at = y * kGrid + x;
        if (d < depth[at]) depth[at] = d, family[at] = f;
      }
    }
  }
  Mask mask;
  std::map<int, Bits> families;
  for (int at = 0; at < kGrid * kGrid; ++at) {
    if (family[at] < 0) continue;
    mask.any[at / 64] |= std::uint64_t{1} << (at % 64);
    families[family[at]][at / 64] |= std::uint64_t{1} << (at % 64);
    ++mask.area;
  }
  mask.families.assign(families.begin(), families.end());
  return mask;
}

// How alike two pictures are: the pixels both cover in the same colour family, over the
// pixels either covers. 1: the same picture; a ball beside a box of one colour and width: pi/4.
float Likeness(const Mask& a, const Mask& b) {
  int both = 0, either = 0;
  for (int w = 0; w < kWords; ++w) either += std::popcount(a.any[w] | b.any[w]);
  auto i = a.families.begin(), j = b.families.begin();
  while (i != a.families.end() && j != b.families.end()) {
    if (i->first < j->first) {
      ++i;
    } else if (j->first < i->first) {
      ++j;
    } else {
      for (int w = 0; w < kWords; ++w) both += std::popcount(i->second[w] & j->second[w]);
      ++i, ++j;
    }
  }
  return either > 0 ? static_cast<float>(both) / static_cast<float>(either) : 1.0f;
}

// Elements lie every which way; these are the six ways a box can rest.
std::vector<glm::quat> Rests() {
  const glm::vec3 x(1, 0, 0), z(0, 0, 1);
  const float quarter = glm::radians(90.0f);
  return {glm::quat(1, 0, 0, 0),          glm::angleAxis(quarter, x), glm::angleAxis(-quarter, x),
          glm::angleAxis(2 * quarter, x), glm::angleAxis(quarter, z), glm::angleAxis(-quarter, z)};
}

// A player tells kinds apart by outline first and colour second. For every pair of kinds,
// the likeness of their pictures in the most confusable pair of resting poses must stay under
// kMostAlike. 0.785 is a ball beside a box of one colour and width (pi/4), which anyone tells
// apart; pictures more alike than 0.85 share nearly all of both outline and colour.
void ExpectNoTwoAlike(const std::vector<Kind>& kinds) {
  constexpr float kMostAlike = 0.85f;
  engine::HeadlessDriver driver;
  engine::GameObject* eye = driver.scene().CreateObject("field camera");
  eye->transform().SetEulerAngles({60, 0, 0});
  const glm::vec3 right = eye->transform().right(), up = eye->transform().up(),
                  forward = eye->transform().forward();
  const std::vector<glm::quat> rests = Rests();
  std::vector<std::vector<Mask>> masks(kinds.size());
  for (std::size_t k = 0; k < kinds.size(); ++k)
    for (glm::quat rest : rests) masks[k].push_back(Silhouette(kinds[k], rest, right, up, forward));

  float closest = 0;
  std::string closest_pair;
  for (std::size_t a = 0; a < kinds.size(); ++a) {
    for (std::size_t b = a + 1; b < kinds.size(); ++b) {
      float worst = 0;
      for (const Mask& ma : masks[a]) {
        for (const Mask& mb : masks[b]) {
          // Two pictures share at most the smaller one's pixels.
          if (std::min(ma.area, mb.area) <= worst * std::max(ma.area, mb.area)) continue;
          worst = std::max(worst, Likeness(ma, mb));
        }
      }
      EXPECT_LT(worst, kMostAlike) << kinds[a].name << " and " << kinds[b].name << " look alike";
      if (worst > closest) closest = worst, closest_pair = kinds[a].name + " and " + kinds[b].name;
    }
  }
  ::testing::Test::RecordProperty("closest_pair", closest_pair);
  ::testing::Test::RecordProperty("closest_likeness", fmt::format("{:.3f}", closest));
  std::printf("closest pair: %s, likeness %.3f\n", closest_pair.c_str(), closest);
}

TEST(ElementModels, NoTwoKindsLookAlikeFromTheFieldCamera) { ExpectNoTwoAlike(Kinds()); }

// At that size the renderer draws each kind's coarser version (engine/render/mesh_lod.h):
// those too must tell every kind apart.
TEST(ElementModels, NoTwoKindsLookAlikeAsDrawnAtThatSize) {
  std::vector<Kind> drawn = Kinds();
  int coarser = 0;
  for (Kind& kind : drawn) {
    std::vector<engine::MeshLod> lods = engine::SimplifiedLods(kind.mesh, false);
    std::vector<float> errors;
    for (const engine::MeshLod& lod : lods) errors.push_back(lod.error);
    const int picked = engine::PickLod(errors, engine::kLodPixels / kPixelsPerUnit);
    if (picked < 0) continue;
    kind.mesh.indices = lods[static_cast<std::size_t>(picked)].indices;
    ++coarser;
  }
  EXPECT_GT(coarser, 0) << "no kind is drawn coarser at that size";
  ExpectNoTwoAlike(drawn);
}

// The measure itself: a picture is like itself, a ball and a box of one colour sit at about
// pi/4, and a second colour on half of one of them halves what they share.
TEST(ElementModels, LikenessReadsOutlineAndColour) {
  Kind ball, box;
  ball.mesh = engine::BuildMesh({"sphere", glm::vec3(0.8f)});
  box.mesh = engine::BuildMesh({"box", glm::vec3(0.8f)});
  const glm::vec3 right(1, 0, 0), up(0, 1, 0), forward(0, 0, 1);
  Mask a = Silhouette(ball, glm::quat(1, 0, 0, 0), right, up, forward);
  Mask b = Silhouette(box, glm::quat(1, 0, 0, 0), right, up, forward);
  EXPECT_FLOAT_EQ(Likeness(a, a), 1.0f);
  EXPECT_NEAR(Likeness(a, b), 0.785f, 0.03f);
  Mask half = b;
  ASSERT_EQ(half.families.size(), 1u);
  Bits second{};
  for (int w = 0; w < kWords / 2; ++w) std::swap(second[w], half.families[0].second[w]);
  half.families.push_back({half.families[0].first + 1, second});
  EXPECT_NEAR(Likeness(a, half), 0.785f / 2, 0.05f);
}

}  // namespace
