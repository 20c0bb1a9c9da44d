/*
 * Drives QoGrid in a built scene and checks where items land, how they are reused and how the row
 * of items is edited. The fixture gives the grid callbacks that make, fill, dispose of and read
 * items; filling and disposing are logged in vectors that the tests read back. A test picks a
 * style, fills the grid with SetDataForNow or AddItem, then reads positions and order through
 * LisItem. The last two tests stand apart from the fixture, covering the reordering of paged data
 * and the reading of template fields.
 */
#include "compui/qo_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "compui/toolkit_scene.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace {

using qoro::compui::QoGrid;
using Item = QoGrid::Item;

// A 400 x 200 grid whose rectangle runs right and down from its pivot (top-left).
constexpr const char* kGrid = R"({
  "name": "grid", "rectTransform": {"pivot": [0, 1], "sizeDelta": [400, 200]},
  "components": [{"type": "QoGrid", "fields": {"_lens": 3}}]
})";

class GridTest : public ::testing::Test {
 protected:
  // The scene member is declared before grid, so it is already constructed when this initialiser
  // builds the template in it. Keep that order.
  GridTest() : grid(scene.Build(kGrid, scene.Layer("mains"))->GetComponent<QoGrid>()) {
    // The fourth callback gives an item's object name as its data, so GetItemByData and GetLisData
    // work on names in these tests.
    grid->SetItemStyle([this] { return Make(100, 50); },
                       [this](Item* item, int index) {
                         sets.push_back({item, index});
                       },
                       [this](Item* item) { disposed.push_back(item); },
                       [](Item* item) { return qoro::Value(item->gameObject().name()); });
  }

  // An item of the given size with its pivot at its bottom-left corner, outside the grid.
  Item* Make(float w, float h) {
    // Counts direct calls from tests as well as calls by the grid, so it tells new items from
    // reused ones only while the grid alone makes them.
    made += 1;
    engine::GameObject* item = scene.Layer("mains")->CreateChild("item", true);
    item->rectTransform()->SetPivot({0, 0});
    item->rectTransform()->SetSizeDelta({w, h});
    return item->rectTransform();
  }
  // Reads the item's bottom-left corner relative to the grid's top-left. With y growing upwards, a
  // 50-tall item touching the top edge is at y = -50.
  glm::vec2 At(int index) const {
    glm::vec3 at = grid->LisItem()[static_cast<std::size_t>(index)]->localPosition();
    return {at.x, at.y};
  }

  struct Set {
    Item* item;
    int index;
  };
  glint_test::ToolkitScene scene;
  QoGrid* grid;
  std::vector<Set> sets;
  std::vector<Item*> disposed;
  int made = 0;
};

void ExpectAt(glm::vec2 got, float x, float y) {
  EXPECT_NEAR(got.x, x, 1e-3);
  EXPECT_NEAR(got.y, y, 1e-3);
}

TEST_F(GridTest, SameSizeLayoutByDirectionDistributionAndShear) {
  struct Case {
    const char* what;
    int oneD, twoD, dist;
    float angY;
    std::vector<glm::vec2> expected;  // items 0 to 3
  };
  // With three 100 x 50 items to a line, item 3 opens the second line. Centring leaves (400 - 300)
  // / 2 = 50 at the side and (200 - 100) / 2 = 50 above, so item 0 is at (50, -100).
  const Case cases[] = {
      {"right then down",
       QoGrid::R,
       QoGrid::D,
       QoGrid::Dist::NONE,
       0,
       {{0, -50}, {100, -50}, {200, -50}, {0, -100}}},
      {"left then up",
       QoGrid::L,
       QoGrid::U,
       QoGrid::Dist::NONE,
       0,
       {{-100, 0}, {-200, 0}, {-300, 0}, {-100, 50}}},
      {"centred in 400 x 200",
       QoGrid::R,
       QoGrid::D,
       QoGrid::Dist::CENTER,
       0,
       {{50, -100}, {150, -100}, {250, -100}, {50, -150}}},
      // rY = 1: each item's y grows by its x distance from the first column.
      {"sheared 45 degrees",
       QoGrid::R,
       QoGrid::D,
       QoGrid::Dist::NONE,
       45,
       {{0, -50}, {100, 50}, {200, 150}, {0, -100}}},
      {"columns down then right",
       QoGrid::D,
       QoGrid::R,
       QoGrid::Dist::NONE,
       0,
       {{0, -50}, {0, -100}, {0, -150}, {100, -50}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    grid->Clear();
    grid->SetGridStyle(QoGrid::Size::SAME, c.dist, c.oneD, c.twoD, 3, 0, 0, 0, c.angY);
    grid->SetDataForNow(4);
    for (int i = 0; i < 4; ++i) ExpectAt(At(i), c.expected[i].x, c.expected[i].y);
    // Make puts items under the layer, so this shows that the grid moved them under itself.
    for (const auto& item : grid->LisItem()) EXPECT_EQ(item->gameObject().parent(), &grid->gameObject());
  }
}

TEST_F(GridTest, ScatterSpreadsGapsToFillTheRectangle) {
  grid->SetGridStyle(QoGrid::Size::SAME, QoGrid::Dist::SCATTER, QoGrid::R, QoGrid::D, 3);
  grid->SetDataForNow(6);
  EXPECT_FLOAT_EQ(grid->GapX(), 50);   // (400 - 300) / 2
  EXPECT_FLOAT_EQ(grid->GapY(), 100);  // (200 - 100) / 1
  // Item 5 is in column 2 of row 1: x = 2 x (100 + 50) = 300 and y = -50 - (50 + 100) = -200.
  ExpectAt(At(5), 300, -200);
  // A single line has no gap to spread across: it keeps its vertical gap.
  grid->SetDataForNow(2);
  EXPECT_FLOAT_EQ(grid->GapY(), 100);
  EXPECT_TRUE(std::isfinite(At(1).y));
}

TEST_F(GridTest, EachSizeLinesFollowEveryItemsOwnSize) {
  grid->SetItemStyle({}, [](Item*, int) {});
  grid->SetGridStyle(QoGrid::Size::EACH, QoGrid::Dist::NONE, QoGrid::R, QoGrid::D, 2, 10, 5);
  grid->AddItem({Make(100, 50), Make(100, 20), Make(100, 30)});
  // Line one is 50 tall (its taller item), line two starts a gap below it.
  ExpectAt(At(0), 0, -50);
  // Items in a line share a top edge, not a bottom one: the 20-tall item is at -20 beside its
  // 50-tall neighbour. Its x is 100 plus the gap of 10.
  ExpectAt(At(1), 110, -20);
  // The second line starts at -(50 + 5) = -55, and this item is 30 tall.
  ExpectAt(At(2), 0, -85);

  // Centred: 210 wide and 85 tall (the trailing gap left out) in 400 x 200.
  grid->SetGridStyle(QoGrid::STYLE_NONE, QoGrid::Dist::CENTER);
  // The margins are (400 - 210) / 2 = 95 and (200 - 85) / 2 = 57.5, so y = -57.5 - 50. The style
  // change alone lays the items out again, with no refill.
  ExpectAt(At(0), 95, -107.5);
  ExpectAt(At(2), 95, -142.5);
}

TEST_F(GridTest, FillingReusesItemsAndParksTheRestInThePool) {
  grid->SetDataForNow(5);
  EXPECT_EQ(made, 5);
  sets.clear();
  // With false the surplus items stay in the list and are filled with index -1, which tells the
  // filler they have no data.
  grid->SetDataForNow(2, false);
  ASSERT_EQ(grid->LisItem().size(), 5u);
  ASSERT_EQ(sets.size(), 5u);
  EXPECT_EQ(sets[1].index, 1);
  for (int i = 2; i < 5; ++i) EXPECT_EQ(sets[static_cast<std::size_t>(i)].index, -1);

  Item* third = grid->LisItem()[2].Get();
  // With true the three surplus items leave the list for the pool, switched off but not disposed
  // of.
  grid->SetDataForNow(2, true);
  EXPECT_EQ(grid->LisItem().size(), 2u);
  EXPECT_EQ(grid->poolCount(), 3);
  EXPECT_FALSE(third->gameObject().activeSelf());
  EXPECT_TRUE(disposed.empty());

  // Growing again takes the pooled items back before making new ones; names restart at 0.
  grid->SetDataForNow(6);
  // Two shown, three from the pool and one new item make six.
  EXPECT_EQ(made, 6);
  EXPECT_EQ(grid->poolCount(), 0);
  EXPECT_TRUE(third->gameObject().activeSelf());
  EXPECT_EQ(grid->LisItem()[5]->gameObject().name(), "5");
}

TEST_F(GridTest, MovingRemovingAndFindingItems) {
  grid->SetDataForNow(4);
  std::vector<Item*> before;
  for (const auto& item : grid->LisItem()) before.push_back(item.Get());

  // A target of -1 means the last place, so the order becomes 1, 2, 3, 0.
  grid->MoveItem(0, -1);
  EXPECT_EQ(grid->LisItem()[3].Get(), before[0]);
  EXPECT_EQ(grid->LisItem()[0].Get(), before[1]);
  ExpectAt(At(3), 0, -100);

  EXPECT_EQ(grid->GetItemByData(std::string("2")), 1);
  EXPECT_EQ(grid->GetItemByData(std::string("nine")), -1);
  EXPECT_EQ(*grid->GetLisData<std::string>(), (std::vector<std::string>{"1", "2", "3", "0"}));

  // The null entry is skipped. Passing false keeps the removed item out of the disposed list, as
  // the exact comparison further down confirms.
  grid->RemItem(std::vector<Item*>{before[2], nullptr}, false);
  ASSERT_EQ(grid->LisItem().size(), 3u);
  EXPECT_EQ(grid->LisItem()[1].Get(), before[3]);
  ExpectAt(At(1), 100, -50);  // moved up into the freed place
  // Name "2" has left the list; the second argument turns the usual -1 for a miss into 0.
  EXPECT_EQ(grid->GetItemByData(std::string("2"), true), 0);

  grid->AddItem(Make(100, 50), 0);
  ExpectAt(At(1), 100, -50);
  EXPECT_EQ(grid->LisItem()[1].Get(), before[1]);

  // The order is now new, 1, 3, 0, so this takes out original items 1 and 3 and disposes of them.
  grid->RemItem(1, 2, true);
  EXPECT_EQ(disposed, (std::vector<Item*>{before[1], before[3]}));
  EXPECT_EQ(grid->LisItem().size(), 2u);
}

TEST_F(GridTest, ClearRaisesItsEventAndDisposesThePoolWhenAsked) {
  int cleared = 0;
  struct Probe {
    int* count;
    void On(QoGrid*) { *count += 1; }
  } probe{&cleared};
  grid->EvtClear.Add({&probe, &Probe::On});
  grid->SetDataForNow(3);
  grid->SetDataForNow(1);
  grid->Clear(true, true);
  EXPECT_EQ(cleared, 1);
  EXPECT_TRUE(grid->LisItem().empty());
  EXPECT_EQ(disposed.size(), 3u);  // the one shown and the two pooled
}

TEST_F(GridTest, AGridOfOnlyNullItemsIsLoggedNotLaidOut) {
  engine::LogCapture capture;
  grid->AddItem(std::vector<Item*>{nullptr, nullptr});
  EXPECT_TRUE(capture.Contains("no item to measure"));
  EXPECT_EQ(grid->Line(), 1);
}

TEST(GridData, PagedDataReordered) {
  // Five values fill two 2 x 2 pages, padded with 0. The result takes the top row of each page,
  // then the bottom row of each: 1 2 | 5 0, then 3 4 | 0 0.
  EXPECT_EQ(QoGrid::ZZLayoutData(std::vector<int>{1, 2, 3, 4, 5}, 2, 2),
            (std::vector<int>{1, 2, 5, 0, 3, 4, 0, 0}));
  // Within a single page the values are transposed, so reading goes down the columns.
  EXPECT_EQ(QoGrid::NZLayoutData(std::vector<int>{0, 1, 2, 3}, 2, 2), (std::vector<int>{0, 2, 1, 3}));
}

}  // namespace

namespace {

TEST(GridTemplate, StyleCodesReadByNameAndAnglesInDegrees) {
  glint_test::ToolkitScene scene;
  engine::LogCapture capture;
  auto* grid = scene
                   .Build(R"({"name": "g", "rectTransform": {}, "components": [{"type": "QoGrid", "fields":
      {"m_oneD": "L", "m_twoD": 6, "_size": "EACH", "_dist": "SCATTER", "_angY": 45, "_lens": 2}}]})")
                   ->GetComponent<QoGrid>();
  EXPECT_EQ(grid->OneD(), QoGrid::L);
  // A direction may be given as a number as well as by name.
  EXPECT_EQ(grid->TwoD(), QoGrid::U);
  EXPECT_EQ(grid->_size, QoGrid::Size::EACH);
  EXPECT_EQ(grid->_dist, QoGrid::Dist::SCATTER);
  // The field holds degrees but AngY returns radians: 45 degrees is about 0.785398.
  EXPECT_NEAR(grid->AngY(), 0.785398f, 1e-5);
  EXPECT_EQ(capture.Count(engine::LogLevel::kError), 0);
  scene.Build(
      R"({"name": "bad", "rectTransform": {}, "components": [{"type": "QoGrid", "fields": {"m_oneD": "up"}}]})");
  EXPECT_TRUE(capture.Contains("expected a number or one of L, R"));
}

}  // namespace
