/*
 * Asks which object lies under a canvas point and compares its name with what the hierarchy should
 * put on top. Panel makes nodes with an image, which can take hits, and HitAt converts the point
 * to screen space and queries the UI. The tests change order, state, groups, masks or transforms
 * between queries on the same tree, so an answer must never come from an outdated view of it. The
 * last test goes through the event system, with a second raycaster behind the UI.
 */
#include <gtest/gtest.h>

#include "engine/events/event_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/text.h"
#include "support/ui_fixture.h"

namespace {

using engine::GameObject;
using engine::Image;

struct UiRaycastTest : ::testing::Test {
  glint_test::UiFixture f;

  // The object the UI raycaster hits at a canvas point, or "" for nothing.
  std::string HitAt(glm::vec2 canvas_point) {
    auto hit = f.ui.Raycast(f.At(canvas_point));
    return hit ? hit->target->name() : std::string();
  }

  GameObject* Panel(const std::string& name, glm::vec2 min, glm::vec2 size, GameObject* parent = nullptr) {
    GameObject* node = f.Node(name, min, size, parent);
    node->AddComponent<Image>();
    return node;
  }
};

TEST_F(UiRaycastTest, LaterSiblingsAndChildrenAreOnTop) {
  GameObject* back = Panel("back", {0, 0}, {400, 400});
  Panel("front", {200, 200}, {400, 400});
  Panel("child", {50, 50}, {50, 50}, back);

  EXPECT_EQ(HitAt({75, 75}), "child");  // a child covers its parent
  EXPECT_EQ(HitAt({20, 20}), "back");
  EXPECT_EQ(HitAt({300, 300}), "front");  // the later sibling covers the earlier one
  EXPECT_EQ(HitAt({700, 700}), "");

  // The two panels overlap from 200 to 400, so reordering alone changes the answer at (300, 300).
  back->SetAsLastSibling();
  EXPECT_EQ(HitAt({300, 300}), "back");
}

TEST_F(UiRaycastTest, HitsSkipWhatDoesNotTakeThem) {
  Panel("back", {0, 0}, {400, 400});
  GameObject* front = Panel("front", {0, 0}, {400, 400});
  // All three cover the same area and the label comes last, so it is on top. Each step below takes
  // one layer out of the query and shows the next.
  GameObject* label = f.Node("label", {0, 0}, {400, 400});
  label->AddComponent<engine::Text>()->SetText("hello");

  EXPECT_EQ(HitAt({100, 100}), "label");
  label->GetComponent<engine::Text>()->SetRaycastTarget(false);
  EXPECT_EQ(HitAt({100, 100}), "front");
  front->GetComponent<Image>()->SetEnabled(false);
  EXPECT_EQ(HitAt({100, 100}), "back");
  // The image is switched on again first, so that only the inactive object can explain the next
  // miss.
  front->GetComponent<Image>()->SetEnabled(true);
  front->SetActive(false);
  EXPECT_EQ(HitAt({100, 100}), "back");
}

TEST_F(UiRaycastTest, CanvasGroupsThatDoNotBlockLetHitsThrough) {
  Panel("back", {0, 0}, {400, 400});
  GameObject* window = Panel("window", {0, 0}, {400, 400});
  Panel("inner", {100, 100}, {100, 100}, window);
  auto* group = window->AddComponent<engine::CanvasGroup>();

  // The group governs its own node as well as its children: (150, 150) is over "inner" and (50,
  // 50) over the window alone, and both fall through.
  group->SetBlocksRaycasts(false);
  EXPECT_EQ(HitAt({150, 150}), "back");
  EXPECT_EQ(HitAt({50, 50}), "back");

  // A nested group that ignores its parents takes hits again.
  GameObject* inner = window->Find("inner");
  inner->AddComponent<engine::CanvasGroup>()->SetIgnoreParentGroups(true);
  EXPECT_EQ(HitAt({150, 150}), "inner");
  // "inner" covers only 100..200, so here the window's group still lets the hit pass.
  EXPECT_EQ(HitAt({50, 50}), "back");

  // Not interactable still catches the hit: nothing behind a fading window reacts.
  group->SetBlocksRaycasts(true);
  group->SetInteractable(false);
  EXPECT_EQ(HitAt({50, 50}), "window");
}

TEST_F(UiRaycastTest, MasksClipHitsToTheirRect) {
  Panel("back", {0, 0}, {700, 700});
  GameObject* view = Panel("view", {100, 100}, {200, 200});
  // Hiding the mask's graphic does not stop it from clipping.
  view->AddComponent<engine::Mask>()->SetShowMaskGraphic(false);
  // Positions are relative to the parent, so the content spans 50..550 on the canvas while the
  // view shows 100..300. Both misses below are inside the content but outside the view.
  Panel("content", {-50, -50}, {500, 500}, view);

  EXPECT_EQ(HitAt({150, 150}), "content");
  EXPECT_EQ(HitAt({350, 350}), "back");  // content reaches here, but the mask cuts it off
  EXPECT_EQ(HitAt({75, 75}), "back");

  // Nested masks intersect.
  GameObject* content = view->Find("content");
  content->AddComponent<engine::Mask>();
  Panel("deep", {0, 0}, {500, 500}, content);
  EXPECT_EQ(HitAt({120, 120}), "deep");
  // This point is inside "content" and "deep", yet beyond the view's right edge at 300, so the
  // outer mask still applies two levels down.
  EXPECT_EQ(HitAt({350, 120}), "back");
}

TEST_F(UiRaycastTest, ScaledAndRotatedRectsAreHitWhereTheyAreDrawn) {
  GameObject* box = Panel("box", {300, 300}, {100, 100});
  // With the pivot in the middle, position (350, 350) keeps the box over 300..400, and scale and
  // rotation act about its centre. Doubled, it spans 250..450, so 260 hits and 460 misses.
  box->rectTransform()->SetPivot({0.5f, 0.5f});
  box->rectTransform()->SetAnchoredPosition({350, 350});
  box->transform().SetLocalScale({2, 2, 1});
  EXPECT_EQ(HitAt({260, 350}), "box");
  EXPECT_EQ(HitAt({460, 350}), "");

  // Half the diagonal of the 200-unit square is about 141, so the diamond's tip reaches 491 and
  // covers (350, 480). The old corner region at (260, 260) is now outside.
  box->transform().SetLocalEulerAngles({0, 0, 45});
  EXPECT_EQ(HitAt({350, 480}), "box");  // a corner of the diamond
  EXPECT_EQ(HitAt({260, 260}), "");

  // A box scaled to nothing has no area, so even its centre misses.
  box->transform().SetLocalScale({0, 0, 1});
  EXPECT_EQ(HitAt({350, 350}), "");
}

TEST_F(UiRaycastTest, SeesComponentsAddedAndRemovedAfterAWalk) {
  Panel("back", {0, 0}, {400, 400});
  // A node without a graphic cannot be hit, so the query sees through it.
  GameObject* late = f.Node("late", {0, 0}, {400, 400});
  EXPECT_EQ(HitAt({100, 100}), "back");

  auto* image = late->AddComponent<Image>();
  EXPECT_EQ(HitAt({100, 100}), "late");
  late->AddComponent<engine::CanvasGroup>()->SetBlocksRaycasts(false);
  EXPECT_EQ(HitAt({100, 100}), "back");
  engine::Destroy(late->GetComponent<engine::CanvasGroup>());
  // A frame has to pass after Destroy before the removal is checked.
  f.driver.Advance(1);
  EXPECT_EQ(HitAt({100, 100}), "late");
  engine::Destroy(image);
  f.driver.Advance(1);
  EXPECT_EQ(HitAt({100, 100}), "back");
  EXPECT_EQ(f.ui.BuildRenderList().items.size(), 1u);

  // The point is converted while the tree still exists, so the query after the teardown needs no
  // conversion.
  glm::vec2 point = f.At({100, 100});
  engine::Destroy(f.root);
  f.driver.Advance(1);
  EXPECT_FALSE(f.ui.Raycast(point));
  EXPECT_TRUE(f.ui.BuildRenderList().items.empty());
}

// The UI answers first; when it has nothing under the point the event goes to the next
// raycaster (the 3D field).
TEST_F(UiRaycastTest, MissesFallThroughToTheNextRaycaster) {
  struct World : engine::Raycaster {
    engine::Ref<GameObject> target;
    int RaycastOrder() const override { return 100; }
    std::optional<engine::RaycastHit> Raycast(glm::vec2) override {
      // This raycaster reports a hit at every point, so "button" can only win below because the UI
      // is asked first.
      return engine::RaycastHit{target, 5, {}};
    }
  } world;
  GameObject* cube = f.driver.scene().CreateObject("cube");
  world.target = cube;
  auto& events = f.driver.runtime().Get<engine::EventSystem>();
  events.AddRaycaster(&world);
  Panel("button", {0, 0}, {200, 200});

  EXPECT_EQ(events.Raycast(f.At({100, 100}))->target->name(), "button");
  EXPECT_EQ(events.Raycast(f.At({500, 500}))->target->name(), "cube");
  // The event system was given the address of a local, so it has to be removed before `world` goes
  // out of scope.
  events.RemoveRaycaster(&world);
}

}  // namespace
