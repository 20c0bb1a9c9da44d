#include "compui/qo_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "compui/qo_grid.h"
#include "compui/toolkit_scene.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"

namespace {

using qoro::compui::QoGrid;
using qoro::compui::QoList;
using qoro::compui::QoListEnum;
using Item = QoGrid::Item;

// A 400 x 500 list with a faint face of its own (so it takes drags between rows).
constexpr const char* kList = R"({
  "name": "list", "rectTransform": {"sizeDelta": [400, 500]},
  "components": [
    {"type": "Image", "fields": {"sprite": "module/common/texture/white", "color": "#FFFFFF20"}},
    {"type": "QoList"}
  ],
  "children": [{"name": "QoGrid", "rectTransform": {}, "components": [{"type": "QoGrid", "fields": {"_lens": 1}}]}]
})";

engine::RuntimeOptions Screen() {
  engine::RuntimeOptions options;
  options.width = 750;  // one pixel per design unit
  options.height = 1334;
  return options;
}

class ListTest : public ::testing::Test {
 protected:
  ListTest() : scene(Screen()), list(scene.Build(kList, scene.Layer("mains"))->GetComponent<QoList>()) {
    grid = list->Grid();
  }

  // Rows of the given size, each an image that takes hits; the filler notes the shown index.
  void Rows(glm::vec2 size) {
    grid->SetItemStyle(
        [this, size] {
          made += 1;
          engine::GameObject* row = scene.Layer("mains")->CreateChild("row", true);
          row->rectTransform()->SetPivot({0, 0});
          row->rectTransform()->SetSizeDelta(size);
          row->AddComponent<engine::Image>();
          return row->rectTransform();
        },
        [](Item* item, int index) { item->gameObject().SetName("row" + std::to_string(index)); });
  }
  void Fill(int rows) { grid->SetDataForNow(rows); }

  glm::vec2 Centre() const { return glint_test::ToolkitScene::Centre(&list->gameObject()); }
  float Y() const { return grid->transform().anchoredPosition().y; }
  float X() const { return grid->transform().anchoredPosition().x; }

  // Presses at the list's centre, crosses the drag threshold, then moves `travel` more in
  // `frames` frames and holds still for `hold` frames. Returns the pointer's position.
  glm::vec2 Drag(glm::vec2 travel, int frames, int hold = 0,
                 engine::PointerButton button = engine::PointerButton::kPrimary) {
    glm::vec2 at = Centre();
    scene.driver.PointerDown(at, button);
    scene.driver.Advance(1);
    const glm::vec2 start = glm::normalize(travel) * 12.0f;
    at += start;
    scene.driver.PointerMove(at);
    scene.driver.Advance(1);
    for (int i = 0; i < frames; ++i) {
      at += travel / static_cast<float>(frames);
      scene.driver.PointerMove(at);
      scene.driver.Advance(1);
    }
    scene.driver.Advance(hold);
    return at;
  }
  void Release(glm::vec2 at, engine::PointerButton button = engine::PointerButton::kPrimary) {
    scene.driver.PointerUp(at, button);
    scene.driver.Advance(1);
  }

  int ObjectsUnderGrid() const { return grid->gameObject().childCount(); }
  int ActiveUnderGrid() const {
    int active = 0;
    for (int i = 0; i < grid->gameObject().childCount(); ++i)
      active += grid->gameObject().GetChild(i)->activeSelf();
    return active;
  }

  glint_test::ToolkitScene scene;
  QoList* list;
  QoGrid* grid;
  int made = 0;
};

TEST_F(ListTest, AFlingDecaysByTheDecelerationRateAndStops) {
  list->SetListStyle(QoListEnum::TYPE_Y, QoListEnum::LAZY_LAZY);
  Rows({400, 100});
  Fill(200);
  // Up at 20 px a frame, 1200 units a second; the content follows the pointer.
  glm::vec2 at = Drag({0, 400}, 20);
  EXPECT_NEAR(Y(), 400, 1);
  EXPECT_NEAR(list->speed().y, 1200, 60);
  Release(at);
  const float released = list->speed().y;
  scene.driver.Advance(60);
  EXPECT_NEAR(list->speed().y / released, 0.135f, 0.002f);
  scene.driver.Advance(200);
  EXPECT_EQ(list->speed().y, 0);
  const float rest = Y();
  scene.driver.Advance(10);
  EXPECT_EQ(Y(), rest);
  // Coasting travels speed / -ln(rate), about half the release speed in units.
  EXPECT_NEAR(rest - 400, released / 2.0f, 30);
}

TEST_F(ListTest, DraggedPastTheTopItStretchesAndSpringsBack) {
  Rows({400, 100});
  Fill(20);
  glm::vec2 at = Drag({0, -100}, 20, 30);
  // The rubber band: 500 x (1 - 1 / 1.11) past the end.
  EXPECT_NEAR(Y(), -49.55f, 0.5f);
  Release(at);
  scene.driver.AdvanceSeconds(0.5f);
  EXPECT_NEAR(Y(), 0, 0.5f);
  scene.driver.AdvanceSeconds(1);
  EXPECT_NEAR(Y(), 0, 1e-3);

  // Past the far end too: 2000 long in a 500 view ends at 1500.
  at = Drag({0, 1700}, 30, 30);
  EXPECT_GT(Y(), 1500);
  EXPECT_LT(Y(), 1600);
  Release(at);
  scene.driver.AdvanceSeconds(1.5f);
  EXPECT_NEAR(Y(), 1500, 1e-2);
}

TEST_F(ListTest, OnlyThePrimaryButtonDrags) {
  Rows({400, 100});
  Fill(20);
  glm::vec2 at = Drag({0, 200}, 10, 0, engine::PointerButton::kSecondary);
  Release(at, engine::PointerButton::kSecondary);
  scene.driver.Advance(30);
  EXPECT_EQ(Y(), 0);
  EXPECT_FALSE(list->isDrag());
}

TEST_F(ListTest, ASteppingListSettlesOnTheNearestItem) {
  list->SetListStyle(QoListEnum::TYPE_X, QoListEnum::LAZY_LAZY);
  list->SetStepItem(true);
  Rows({200, 500});
  Fill(6);
  struct Case {
    float drag;  // leftwards, slowly, then held
    float lands;
  };
  const Case cases[] = {{130, -200}, {60, -200}, {-150, 0}, {390, -400}, {2000, -800}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drag);
    glm::vec2 at = Drag({-c.drag, 0}, 20, 40);
    Release(at);
    scene.driver.AdvanceSeconds(1);
    EXPECT_NEAR(X(), c.lands, 1e-3);
    EXPECT_EQ(list->speed().x, 0);
  }
  // Stepping by code goes one item at a time.
  list->StepItem(-1);
  scene.driver.AdvanceSeconds(1);
  EXPECT_NEAR(X(), -600, 1e-3);
}

TEST_F(ListTest, AThousandRowListKeepsOnlyTheRowsInViewAsObjects) {
  Rows({400, 100});
  list->SetLazyData(1000);
  EXPECT_FLOAT_EQ(grid->transform().rect().height, 100000);
  // The view shows rows 0 to 4; with the 20-unit margin row 5 is made too.
  EXPECT_EQ(ActiveUnderGrid(), 6);
  EXPECT_NE(grid->gameObject().FindChild("row5"), nullptr);

  list->SetListenChange(static_cast<float>(QoList::STYLE_NONE), QoListEnum::IMMD_IMMD);
  list->ScrollByCoord(50010);
  EXPECT_FLOAT_EQ(Y(), 50010);
  EXPECT_EQ(ActiveUnderGrid(), 7);  // rows 499 to 505
  for (int row : {499, 505}) {
    engine::GameObject* shown = grid->gameObject().FindChild("row" + std::to_string(row));
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_FLOAT_EQ(shown->rectTransform()->localPosition().y, -100.0f * static_cast<float>(row + 1));
  }

  // Flung through the middle, the same few objects are passed round.
  glm::vec2 at = Drag({0, 600}, 10);
  Release(at);
  scene.driver.AdvanceSeconds(2);
  EXPECT_GT(Y(), 51000);
  EXPECT_LE(ObjectsUnderGrid(), 8);
  EXPECT_LE(made, 8);
}

TEST_F(ListTest, ScrollRequestsClampJumpOrGlide) {
  list->SetListStyle(QoListEnum::TYPE_X, QoListEnum::LAZY_LAZY);
  Rows({200, 500});
  Fill(3);  // 600 long in a 400 view: 200 to spare
  int scrolled = 0, targeted = 0;
  struct Probe {
    int* count;
    void On(QoList*) { *count += 1; }
  } onScroll{&scrolled}, onTarget{&targeted};
  list->EvtScroll.Add({&onScroll, &Probe::On});
  list->EvtSetTarg.Add({&onTarget, &Probe::On});

  list->ScrollByCoord(300);  // recorded and glided to; nothing moves this frame
  EXPECT_EQ(targeted, 1);
  EXPECT_EQ(X(), 0);
  scene.driver.AdvanceSeconds(1);
  EXPECT_NEAR(X(), -200, 1e-3);
  EXPECT_EQ(scrolled, 1);

  list->SetListenChange(static_cast<float>(QoList::STYLE_NONE), QoListEnum::IMMD_IMMD);
  list->ScrollByCoord(0);
  list->ScrollByCoord(300);
  EXPECT_FLOAT_EQ(X(), -200);
  list->ScrollByCoord(300, true);
  EXPECT_FLOAT_EQ(X(), -300);
  EXPECT_EQ(scrolled, 4);

  // Clearing goes back to the start.
  grid->Clear();
  EXPECT_FLOAT_EQ(X(), 0);
  EXPECT_EQ(scrolled, 5);

  // A clamped list shorter than its view takes no requests.
  Fill(1);
  const int before = targeted;
  list->ScrollByCoord(100);
  EXPECT_EQ(targeted, before);
  EXPECT_FLOAT_EQ(X(), 0);
}

TEST_F(ListTest, ContentChangesRetargetByChannel) {
  list->SetListenChange(static_cast<float>(QoList::STYLE_NONE), QoListEnum::IMMD_IMMD);
  Rows({400, 100});
  struct Case {
    float chan;
    float at;  // after growing from 10 rows scrolled to 300 to 20 rows
  };
  const Case cases[] = {{QoListEnum::CHAN_NONE, 300}, {QoListEnum::CHAN_ORIGINAL, 0}, {0.5f, 750}, {1, 1500}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.chan);
    list->SetListenChange(QoListEnum::CHAN_NONE);
    Fill(10);
    list->ScrollByCoord(300);
    ASSERT_FLOAT_EQ(Y(), 300);
    list->SetListenChange(c.chan);
    Fill(20);
    EXPECT_FLOAT_EQ(Y(), c.at);
  }
  // Shrinking keeps the position inside the new range.
  list->SetListenChange(QoListEnum::CHAN_NONE);
  Fill(6);
  EXPECT_FLOAT_EQ(Y(), 100);
}

TEST(ListSetUp, WithoutItsGridChildAListIsLoggedAndStaysStill) {
  glint_test::ToolkitScene scene(Screen());
  engine::LogCapture capture;
  auto* list = scene
                   .Build(R"({"name": "bare", "rectTransform": {"sizeDelta": [400, 500]},
                      "components": [{"type": "Image"}, {"type": "QoList"}]})",
                          scene.Layer("mains"))
                   ->GetComponent<QoList>();
  EXPECT_TRUE(capture.Contains(
      "template 'test/inline': object 'bare': QoList needs a child \"QoGrid\" with a QoGrid"));
  EXPECT_TRUE(list->inert());
  glm::vec2 at = glint_test::ToolkitScene::Centre(&list->gameObject());
  scene.driver.PointerDown(at);
  scene.driver.PointerMove(at + glm::vec2(0, 100));
  scene.driver.PointerUp(at + glm::vec2(0, 100));
  scene.driver.Advance(3);
  list->ScrollByCoord(100);
  list->SetLazyData(10);
  EXPECT_EQ(list->Grid(), nullptr);
}

}  // namespace
