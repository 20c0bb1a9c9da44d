/*
 * Checks how anchors, pivot, anchored position and size delta turn into a rect's size, local
 * position, edge offsets and corners. The tests build objects in a headless driver's scene, set
 * the inputs and read the results straight back, with no frame run in between. A table covers
 * single children of one parent; the other tests cover nesting and a later parent resize, setters
 * that work backwards from a wanted result, and a rect without a parent. The expected numbers take
 * y as pointing up and put a root's pivot at its centre.
 */
#include "engine/core/rect_transform.h"

#include <gtest/gtest.h>

#include "engine/core/headless_driver.h"

namespace {

using engine::GameObject;
using engine::RectTransform;

// Compares each axis with an absolute tolerance, because anchor fractions multiplied by sizes can
// leave small float errors.
void ExpectNear(glm::vec2 actual, glm::vec2 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

// Parent: a 400 x 200 rect with its pivot at the centre, so its rect is (-200, -100, 400, 200).
struct Case {
  const char* name;
  // Anchors are fractions of the parent's rect and the pivot is a fraction of the child's own;
  // anchored and size_delta are in plain units.
  glm::vec2 anchor_min, anchor_max, pivot, anchored, size_delta;
  // The offsets run from the anchor corners to the matching rect corners: offset_min = anchored -
  // pivot * size_delta, and offset_max = offset_min + size_delta.
  glm::vec2 size, local, offset_min, offset_max;
};

// Size is the anchor span times the parent size, plus size_delta. Local position is the parent's
// lower corner, plus the pivot-weighted anchor point, plus anchored. In the bottom-pivot row the
// width is 1 * 400 + 0 = 400, the height 0 * 200 + 50 = 50, and local y is -100 + 0 + 30 = -70.
TEST(RectTransform, AnchorsPivotAndSizeDeltaFollowTheRules) {
  const Case cases[] = {
      {"fixed centre anchor, centre pivot",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {10, 20},
       {50, 30},
       {50, 30},
       {10, 20},
       {-15, 5},
       {35, 35}},
      {"fixed bottom-left anchor, corner pivot",
       {0, 0},
       {0, 0},
       {0, 0},
       {5, 5},
       {100, 40},
       {100, 40},
       {-195, -95},
       {5, 5},
       {105, 45}},
      {"fixed top-right anchor, top-right pivot",
       {1, 1},
       {1, 1},
       {1, 1},
       {-10, -10},
       {80, 60},
       {80, 60},
       {190, 90},
       {-90, -70},
       {-10, -10}},
      {"stretched both axes, zero delta fills the parent",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {0, 0},
       {0, 0},
       {400, 200},
       {0, 0},
       {0, 0},
       {0, 0}},
      {"stretched with inset margins",
       {0, 0},
       {1, 1},
       {0.5f, 0.5f},
       {0, 0},
       {-20, -40},
       {380, 160},
       {0, 0},
       {10, 20},
       {-10, -20}},
      {"stretched horizontally, bottom pivot",
       {0, 0},
       {1, 0},
       {0.5f, 0},
       {0, 30},
       {0, 50},
       {400, 50},
       {0, -70},
       {0, 30},
       {0, 80}},
      {"stretched with a corner pivot",
       {0, 0},
       {1, 1},
       {0, 0},
       {10, 10},
       {-20, -20},
       {380, 180},
       {-190, -90},
       {10, 10},
       {-10, -10}},
  };
  engine::HeadlessDriver driver;
  GameObject* parent = driver.scene().CreateObject("parent", nullptr, true);
  parent->rectTransform()->SetSizeDelta({400, 200});
  for (const Case& c : cases) {
    GameObject* child = parent->CreateChild(c.name, true);
    RectTransform* rt = child->rectTransform();
    rt->SetAnchorMin(c.anchor_min);
    rt->SetAnchorMax(c.anchor_max);
    rt->SetPivot(c.pivot);
    rt->SetAnchoredPosition(c.anchored);
    rt->SetSizeDelta(c.size_delta);
    ExpectNear(rt->size(), c.size, std::string(c.name) + ": size");
    ExpectNear(glm::vec2(rt->localPosition()), c.local, std::string(c.name) + ": local position");
    ExpectNear(rt->offsetMin(), c.offset_min, std::string(c.name) + ": offsetMin");
    ExpectNear(rt->offsetMax(), c.offset_max, std::string(c.name) + ": offsetMax");
    engine::Rect r = rt->rect();
    // A rect is expressed around its own pivot, so its lower corner is (-25, -15) in the first
    // row.
    ExpectNear(r.min(), -c.pivot * c.size, std::string(c.name) + ": rect corner");
    ExpectNear(r.size(), c.size, std::string(c.name) + ": rect size");
  }
}

TEST(RectTransform, NestedParentsAndParentResizeMoveChildren) {
  engine::HeadlessDriver driver;
  GameObject* root = driver.scene().CreateObject("root", nullptr, true);
  root->rectTransform()->SetSizeDelta({750, 1334});
  GameObject* panel = root->CreateChild("panel", true);
  RectTransform* p = panel->rectTransform();
  p->SetAnchorMin({0, 0});
  p->SetAnchorMax({1, 0.5f});
  p->SetPivot({0, 0});
  p->SetSizeDelta({-50, 0});
  p->SetAnchoredPosition({25, 0});
  GameObject* badge = panel->CreateChild("badge", true);
  RectTransform* b = badge->rectTransform();
  b->SetAnchorMin({1, 1});
  b->SetAnchorMax({1, 1});
  b->SetPivot({1, 1});
  b->SetSizeDelta({60, 60});

  // The anchors span the full width and half the height: 750 - 50 = 700 and 0.5 * 1334 = 667.
  ExpectNear(p->size(), {700, 667}, "panel size");
  // Panel pivot (its bottom-left) sits 25 in from the root's bottom-left corner.
  ExpectNear(glm::vec2(p->localPosition()), {-375 + 25, -667}, "panel local");
  // Badge pivot sits at the panel's top-right corner, in the panel's space.
  ExpectNear(glm::vec2(b->localPosition()), {700, 667}, "badge local");
  // The local steps add up: -350 + 700 = 350 and -667 + 667 = 0.
  ExpectNear(glm::vec2(badge->transform().position()), {350, 0}, "badge world");

  // Nothing is set on the panel or badge again. The panel's height becomes 0.5 * 2000 = 1000 while
  // its local y drops to -1000, so the badge on its top edge stays at world y 0.
  root->rectTransform()->SetSizeDelta({750, 2000});
  ExpectNear(p->size(), {700, 1000}, "panel size after the root grew");
  ExpectNear(glm::vec2(badge->transform().position()), {350, 0}, "badge world after the root grew");
}

TEST(RectTransform, SettersKeepTheOtherQuantitiesConsistent) {
  engine::HeadlessDriver driver;
  GameObject* parent = driver.scene().CreateObject("parent", nullptr, true);
  parent->rectTransform()->SetSizeDelta({400, 200});
  RectTransform* rt = parent->CreateChild("child", true)->rectTransform();
  rt->SetAnchorMin({0.25f, 0});
  rt->SetAnchorMax({0.75f, 1});
  rt->SetPivot({0.2f, 0.7f});

  // The anchors span 200 x 200 of the parent, so a size of 150 x 90 needs deltas of 150 - 200 =
  // -50 and 90 - 200 = -110.
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::kHorizontal, 150);
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::kVertical, 90);
  ExpectNear(rt->size(), {150, 90}, "size with current anchors");
  ExpectNear(rt->sizeDelta(), {-50, -110}, "size delta after sizing");

  rt->SetOffsetMin({-10, 5});
  rt->SetOffsetMax({20, -15});
  ExpectNear(rt->offsetMin(), {-10, 5}, "offsetMin round trip");
  ExpectNear(rt->offsetMax(), {20, -15}, "offsetMax round trip");
  // Moving the edges resizes the rect: 200 + 20 + 10 = 230 and 200 - 15 - 5 = 180.
  ExpectNear(rt->size(), {230, 180}, "size after offsets");

  rt->SetLocalPosition({12, -34, 3});
  ExpectNear(glm::vec2(rt->localPosition()), {12, -34}, "local position moves the anchored position");
  EXPECT_FLOAT_EQ(rt->localPosition().z, 3);
  // The anchor point weighted by the pivot: x = -200 + 0.35 * 400 = -60 and y = -100 + 0.7 * 200 =
  // 40, which makes the anchored position (72, -74).
  glm::vec2 reference =
      glm::vec2(-200, -100) + glm::mix(rt->anchorMin(), rt->anchorMax(), rt->pivot()) * glm::vec2(400, 200);
  ExpectNear(rt->anchoredPosition(), glm::vec2(12, -34) - reference, "anchored position");
}

TEST(RectTransform, WithoutARectParentTheSizeIsTheSizeDelta) {
  engine::HeadlessDriver driver;
  RectTransform* rt = driver.scene().CreateObject("canvas", nullptr, true)->rectTransform();
  // With no parent rect to span, stretched anchors add nothing to the size.
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({1, 1});
  rt->SetSizeDelta({750, 1500});
  ExpectNear(rt->size(), {750, 1500}, "root size");
  auto corners = rt->GetWorldCorners();
  ExpectNear(glm::vec2(corners[0]), {-375, -750}, "bottom-left corner");
  ExpectNear(glm::vec2(corners[2]), {375, 750}, "top-right corner");
}

}  // namespace
