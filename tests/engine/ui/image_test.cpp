/*
 * Calls PopulateMesh directly and inspects the vertices, so image geometry is checked without
 * drawing. Bounds, area and the distinct edge coordinates of a mesh stand in for its shape, which
 * keeps the Image tests free of vertex order; the RawImage tests do rely on it, with vertices 0
 * and 2 as opposite corners. The fixture's 200 x 100 rect centred on the origin gives many of the
 * expected numbers.
 */
#include "engine/ui/image.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/raw_image.h"
#include "support/ui_fixture.h"

namespace {

using engine::Image;
using engine::UiMesh;
using glint_test::UiFixture;

struct Bounds {
  // Inverted on purpose so the first vertex replaces both corners; an empty mesh leaves min above
  // max.
  glm::vec2 min{1e9f}, max{-1e9f};
};

Bounds BoundsOf(const UiMesh& mesh) {
  Bounds b;
  for (const auto& v : mesh.vertices) {
    b.min = glm::min(b.min, v.position);
    b.max = glm::max(b.max, v.position);
  }
  return b;
}

struct ImageTest : ::testing::Test {
  UiFixture f;
  Image* image = nullptr;

  void SetUp() override {
    // A 200 x 100 rect centred on its pivot: local x -100..100, y -50..50.
    engine::GameObject* node = f.Node("image", {0, 0}, {200, 100});
    node->rectTransform()->SetPivot({0.5f, 0.5f});
    image = node->AddComponent<Image>();
  }

  UiMesh Mesh() const {
    UiMesh mesh;
    image->PopulateMesh(mesh);
    return mesh;
  }
};

TEST_F(ImageTest, FilledGeometryFollowsTheFillAmount) {
  image->SetType(Image::Type::kFilled);
  struct Case {
    Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    float area;
    glm::vec2 min, max;
  };
  // The full rect is 200 * 100 = 20000, so half a fill is 10000. For the straight fills the origin
  // names the side where the fill starts: from the right, 0.5 covers x 0..100. Rows with area 0
  // leave their bounds empty, as the loop skips them.
  const Case cases[] = {
      {Image::FillMethod::kHorizontal, Image::kOriginLeft, true, 0.0f, 0, {}, {}},
      {Image::FillMethod::kHorizontal, Image::kOriginLeft, true, 0.5f, 10000, {-100, -50}, {0, 50}},
      {Image::FillMethod::kHorizontal, Image::kOriginRight, true, 0.5f, 10000, {0, -50}, {100, 50}},
      {Image::FillMethod::kHorizontal, Image::kOriginLeft, true, 1.0f, 20000, {-100, -50}, {100, 50}},
      {Image::FillMethod::kVertical, Image::kOriginBottom, true, 0.5f, 10000, {-100, -50}, {100, 0}},
      {Image::FillMethod::kVertical, Image::kOriginTop, true, 0.5f, 10000, {-100, 0}, {100, 50}},
      {Image::FillMethod::kRadial360, Image::kRadialTop, true, 0.0f, 0, {}, {}},
      // Clockwise from the top, half a turn is the right half.
      {Image::FillMethod::kRadial360, Image::kRadialTop, true, 0.5f, 10000, {0, -50}, {100, 50}},
      {Image::FillMethod::kRadial360, Image::kRadialTop, false, 0.5f, 10000, {-100, -50}, {0, 50}},
      {Image::FillMethod::kRadial360, Image::kRadialBottom, true, 0.5f, 10000, {-100, -50}, {0, 50}},
      {Image::FillMethod::kRadial360, Image::kRadialRight, true, 0.5f, 10000, {-100, -50}, {100, 0}},
      // A quarter turn clockwise from the top: the triangle up to the top-right corner and
      // the one down to the middle of the right edge.
      {Image::FillMethod::kRadial360, Image::kRadialTop, true, 0.25f, 5000, {0, 0}, {100, 50}},
      {Image::FillMethod::kRadial360, Image::kRadialLeft, true, 1.0f, 20000, {-100, -50}, {100, 50}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "method " << static_cast<int>(c.method) << " origin " << c.origin
                                    << " amount " << c.amount << " clockwise " << c.clockwise);
    image->SetFillMethod(c.method);
    image->SetFillOrigin(c.origin);
    image->SetFillClockwise(c.clockwise);
    image->SetFillAmount(c.amount);
    UiMesh mesh = Mesh();
    EXPECT_NEAR(mesh.Area(), c.area, 0.5f);
    if (c.area == 0) {
      EXPECT_TRUE(mesh.empty());
      continue;
    }
    Bounds b = BoundsOf(mesh);
    EXPECT_NEAR(b.min.x, c.min.x, 1e-3f);
    EXPECT_NEAR(b.min.y, c.min.y, 1e-3f);
    EXPECT_NEAR(b.max.x, c.max.x, 1e-3f);
    EXPECT_NEAR(b.max.y, c.max.y, 1e-3f);
  }
}

TEST_F(ImageTest, FilledUvsCutTheSpriteLikeThePicture) {
  // The sprite is the right half of a 100 x 50 texture.
  auto sprite = UiFixture::MakeSprite(100, 50);
  // In texture coordinates the sprite spans u 0.5..1, so half a horizontal fill must end at 0.5 +
  // 0.5 / 2 = 0.75.
  sprite->rect = {50, 0, 50, 50};
  image->SetSprite(sprite);
  image->SetType(Image::Type::kFilled);
  image->SetFillMethod(Image::FillMethod::kHorizontal);
  image->SetFillAmount(0.5f);
  UiMesh mesh = Mesh();
  float u_min = 1, u_max = 0;
  for (const auto& v : mesh.vertices) {
    u_min = std::min(u_min, v.uv.x);
    u_max = std::max(u_max, v.uv.x);
  }
  EXPECT_FLOAT_EQ(u_min, 0.5f);
  EXPECT_FLOAT_EQ(u_max, 0.75f);
  // An amount above 1 reads back as 1.
  image->SetFillAmount(3);
  EXPECT_FLOAT_EQ(image->fillAmount(), 1);
}

// Returns the distinct coordinates on one axis (0 for x, 1 for y) in ascending order. Sorting
// comes first because std::unique merges neighbours only; values closer than 1e-4 count as one
// edge.
std::vector<float> Edges(const UiMesh& mesh, int axis) {
  std::vector<float> edges;
  for (const auto& v : mesh.vertices) edges.push_back(v.position[axis]);
  std::sort(edges.begin(), edges.end());
  edges.erase(
      std::unique(edges.begin(), edges.end(), [](float a, float b) { return std::abs(a - b) < 1e-4f; }),
      edges.end());
  return edges;
}

TEST_F(ImageTest, SlicedKeepsItsBorders) {
  // 30 x 30 sprite with borders left 10, bottom 5, right 8, top 12.
  image->SetSprite(UiFixture::MakeSprite(30, 30, {10, 5, 8, 12}));
  image->SetType(Image::Type::kSliced);
  UiMesh mesh = Mesh();
  // Nine cells of two triangles each.
  EXPECT_EQ(mesh.indices.size(), 9u * 6u);
  // One sprite pixel is one unit here: x cuts at -100 + 10 and 100 - 8, y cuts at -50 + 5 and 50 -
  // 12.
  EXPECT_EQ(Edges(mesh, 0), (std::vector<float>{-100, -90, 92, 100}));
  EXPECT_EQ(Edges(mesh, 1), (std::vector<float>{-50, -45, 38, 50}));
  // Corner cells show the sprite's corners unstretched: the bottom-left quad spans uv 0..10/30.
  float corner_u = 0;
  for (const auto& v : mesh.vertices) {
    if (std::abs(v.position.x + 90) < 1e-4f) corner_u = v.uv.x;
  }
  EXPECT_NEAR(corner_u, 10.0f / 30.0f, 1e-5f);
  EXPECT_NEAR(mesh.Area(), 200 * 100, 1e-2f);

  image->SetFillCenter(false);
  // The missing middle is 92 + 90 = 182 wide and 38 + 45 = 83 high.
  EXPECT_NEAR(Mesh().Area(), 200 * 100 - 182 * 83, 1e-2f);
}

TEST_F(ImageTest, SlicedBordersShrinkInARectSmallerThanThem) {
  image->SetSprite(UiFixture::MakeSprite(90, 90, {30, 30, 30, 30}));
  image->SetType(Image::Type::kSliced);
  image->rectTransform()->SetSizeDelta({40, 100});
  UiMesh mesh = Mesh();
  // Borders of 30 + 30 do not fit into 40, so they shrink to 20 each and meet at 0, leaving no
  // middle column. The height of 100 has room, so the vertical borders stay 30.
  EXPECT_EQ(Edges(mesh, 0), (std::vector<float>{-20, 0, 20}));
  EXPECT_EQ(Edges(mesh, 1), (std::vector<float>{-50, -20, 20, 50}));
  EXPECT_NEAR(mesh.Area(), 40 * 100, 1e-2f);
}

TEST_F(ImageTest, PreserveAspectAndNativeSize) {
  image->SetSprite(UiFixture::MakeSprite(50, 50));
  image->SetPreserveAspect(true);
  // The square sprite is limited by the rect's height of 100, so it becomes 100 x 100 around the
  // centre.
  Bounds b = BoundsOf(Mesh());
  EXPECT_EQ(b.min, glm::vec2(-50, -50));
  EXPECT_EQ(b.max, glm::vec2(50, 50));

  engine::RectTransform* rt = image->rectTransform();
  rt->SetAnchorMax({1, 1});  // stretched: native size collapses the anchors
  image->SetNativeSize();
  EXPECT_EQ(rt->anchorMax(), rt->anchorMin());
  EXPECT_EQ(rt->rect().size(), glm::vec2(50, 50));
}

TEST_F(ImageTest, RawImageDrawsItsUvRect) {
  engine::GameObject* node = f.Node("raw", {0, 0}, {10, 10});
  auto* raw = node->AddComponent<engine::RawImage>();
  auto texture = UiFixture::MakeSprite(64, 32)->texture;
  raw->SetTexture(texture);
  raw->SetUvRect({0.25f, 0, 0.5f, 1});
  raw->SetNativeSize();
  // Native size counts the part shown: half of 64 wide, the whole 32 high.
  EXPECT_EQ(node->rectTransform()->rect().size(), glm::vec2(32, 32));
  UiMesh mesh;
  raw->PopulateMesh(mesh);
  EXPECT_EQ(mesh.vertices[0].uv, glm::vec2(0.25f, 0));
  EXPECT_EQ(mesh.vertices[2].uv, glm::vec2(0.75f, 1));
  EXPECT_EQ(raw->mainTexture(), texture);
}

TEST_F(ImageTest, ACoveringRawImageKeepsThePictureProportions) {
  auto texture = UiFixture::MakeSprite(100, 200)->texture;  // a tall picture, 1:2
  struct Case {
    glm::vec2 size;
    engine::Rect uv;
  };
  // For the square, the picture scaled to 100 wide is 200 high, of which 100 fit: 0.5 of the
  // height, starting at (1 - 0.5) / 2 = 0.25.
  const Case cases[] = {
      {{100, 200}, {0, 0, 1, 1}},         // the same shape: all of it
      {{100, 100}, {0, 0.25f, 1, 0.5f}},  // a square: the middle half of the height
      {{50, 200}, {0.25f, 0, 0.5f, 1}},   // narrower still: the middle half of the width
  };
  for (const Case& c : cases) {
    engine::GameObject* node = f.Node("cover", {0, 0}, c.size);
    auto* raw = node->AddComponent<engine::RawImage>();
    raw->SetTexture(texture);
    raw->SetCover(true);
    UiMesh mesh;
    raw->PopulateMesh(mesh);
    EXPECT_EQ(mesh.vertices[0].uv, glm::vec2(c.uv.x, c.uv.y)) << c.size.x << "x" << c.size.y;
    EXPECT_EQ(mesh.vertices[2].uv, glm::vec2(c.uv.x + c.uv.width, c.uv.y + c.uv.height))
        << c.size.x << "x" << c.size.y;
    raw->SetCover(false);
    // Cleared so that vertex 2 is sure to belong to the second fill.
    mesh.Clear();
    raw->PopulateMesh(mesh);
    EXPECT_EQ(mesh.vertices[2].uv, glm::vec2(1, 1));
  }
}

}  // namespace
