/*
 * Drives the chest, reward list and shop windows through their buttons and checks what the player
 * ends up owning. Each test opens a window, taps, waits for the video where one is asked for, and
 * advances the clock so that closing can finish. Grants are measured as the difference from a
 * count read beforehand, because the chest's reward is drawn at random. The fixture's host mode
 * decides whether a video is watched or skipped.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/random.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/skin_animation.h"
#include "engine/ui/text.h"
#include "modules/common/award_window.h"
#include "modules/common/get_tool_window.h"
#include "modules/common/shop_item.h"
#include "modules/common/shop_window.h"
#include "modules/fight/main/window_fixture.h"

namespace {

using gamedata::DB;
using glint_test::WindowTest;
using namespace modules::common;

using RewardWindowTest = WindowTest;

// Reward kind 5 is power, which is kept with the time data; the other kinds are tool counts.
int Owned(int what) { return what == 5 ? DB::time->GetPower() : DB::tool->Get(what); }

TEST_F(RewardWindowTest, TheChestGivesOneForTheButtonTwoForAVideoAndNothingForASkip) {
  struct Case {
    int type;
    Mode mode;
    const char* skin;
    const char* title;
    // Expected growth of the drawn kind's count: 2 after a watched video, 1 when the video is
    // skipped and the plain button is tapped instead.
    int gain;
  };
  const Case cases[] = {
      {1, Mode::kWatch, "defaultf", "关卡宝箱", 2},
      {2, Mode::kSkip, "defaultg", "星星宝箱", 1},
      {2, Mode::kWatch, "defaultg", "星星宝箱", 2},
  };
  for (const Case& c : cases) {
    UseHost(c.mode);
    int closed = 0;
    // The delegate holds a reference to `closed`, so the window has to be gone before this
    // iteration ends; the last check of the loop confirms it.
    AwardWindow* wind =
        Open<AwardWindow>(AwardWindow::PATH, c.type, qoro::Delegate<void()>([&] { ++closed; }));
    // Read from the window, since the kind differs from one opening to the next.
    const int what = wind->toolUUID();
    ASSERT_GE(what, 1);
    ASSERT_LE(what, 5);
    EXPECT_EQ(wind->chest()->skin(), c.skin);
    EXPECT_EQ(wind->label(), c.title);
    const int before = Owned(what);
    EXPECT_EQ(wind->imgNums()->alpha(), 0) << "hidden until the reveal";
    Tap("btnADAD", &wind->gameObject());
    AwaitVideo();
    // Only a skip leaves the window open and needs a second tap; after a watched video it grants
    // and closes by itself.
    if (c.mode == Mode::kSkip) {
      scene.driver.AdvanceSeconds(0.6f);
      EXPECT_TRUE(IsOpen(wind));
      EXPECT_EQ(Owned(what), before) << "a skipped video grants nothing";
      EXPECT_EQ(wind->imgNums()->alpha(), 1) << "revealed after 1.5 s";
      EXPECT_EQ(wind->chest()->frame(), 1) << "the chest stands open";
      Tap("btnSure", &wind->gameObject());
    }
    scene.driver.AdvanceSeconds(0.3f);
    EXPECT_EQ(Owned(what) - before, c.gain) << "type " << c.type;
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(scene.Windows()->windows().empty());
  }
}

TEST_F(RewardWindowTest, EveryRewardKindIsDrawnAndShowsItsIcon) {
  std::set<int> drawn;
  // Stops as soon as all five kinds have been seen. The cap of 40 keeps a kind that is never drawn
  // from looping forever; the set comparison then fails.
  for (int i = 0; i < 40 && drawn.size() < 5; ++i) {
    // An empty delegate: the window must close with no callback to run.
    AwardWindow* wind = Open<AwardWindow>(AwardWindow::PATH, 1, qoro::Delegate<void()>());
    drawn.insert(wind->toolUUID());
    EXPECT_EQ(wind->imgTool()->sprite()->path,
              "module/common/texture/tool" + std::to_string(wind->toolUUID()));
    Tap("btnSure", &wind->gameObject());
    scene.driver.AdvanceSeconds(0.3f);
  }
  EXPECT_EQ(drawn, (std::set<int>{1, 2, 3, 4, 5}));
}

TEST_F(RewardWindowTest, TheRewardListLaysOutOneTwoOrThreeEntries) {
  struct Case {
    // Each entry is x = reward kind, y = count. {1, 2} with doubling shows the icon "tool1" and
    // the text "x4".
    std::vector<glm::vec2> list;
    bool isDouble;
    std::vector<glm::vec2> at;  // slots 0.. shown
    std::vector<std::string> texts;
    std::vector<std::string> icons;
  };
  const Case cases[] = {
      {{{1, 2}}, true, {{0, 30}}, {"x4"}, {"tool1"}},
      {{{5, 1}, {2, 2}}, false, {{-85, 26}, {82, 26}}, {"x1", "x2"}, {"tool5", "tool2"}},
      {{{3, 1}, {4, 3}, {5, 2}},
       false,
       {{0, 95}, {-95, -22}, {92, -22}},
       {"x1", "x3", "x2"},
       {"tool3", "tool4", "tool5"}},
  };
  for (const Case& c : cases) {
    GetToolWindow* wind = Open<GetToolWindow>(GetToolWindow::PATH, c.list, c.isDouble);
    for (int i = 0; i < 3; ++i) {
      engine::RectTransform* slot = wind->item(i);
      ASSERT_NE(slot, nullptr);
      const bool shown = i < static_cast<int>(c.at.size());
      // Slots beyond the list must be inactive: with two entries, slot 2 is hidden and its
      // position, text and icon are not checked.
      EXPECT_EQ(slot->gameObject().activeSelf(), shown || i == 0) << c.list.size() << " entries, slot " << i;
      if (!shown) continue;
      const glm::vec3 at = slot->localPosition();
      EXPECT_EQ(glm::vec2(at.x, at.y), c.at[static_cast<std::size_t>(i)]);
      EXPECT_EQ(slot->gameObject().Find("txtNums")->GetComponent<engine::Text>()->text(),
                c.texts[static_cast<std::size_t>(i)]);
      EXPECT_EQ(slot->gameObject().Find("imgIcon")->GetComponent<engine::Image>()->sprite()->path,
                "module/common/texture/" + c.icons[static_cast<std::size_t>(i)]);
    }
    // The shown tiles, their counts included, stand clear of each other.
    for (std::size_t i = 0; i < c.at.size(); ++i) {
      // Starting at i + 1 takes each pair once: three entries give 0-1, 0-2 and 1-2, a single
      // entry gives none.
      for (std::size_t j = i + 1; j < c.at.size(); ++j) {
        auto a = wind->item(static_cast<int>(i))->GetWorldCorners();
        auto b = wind->item(static_cast<int>(j))->GetWorldCorners();
        // Corner 0 holds the smallest x and y, corner 2 the largest. Two tiles are apart if one
        // ends before the other begins on either axis; touching edges count as apart.
        const bool apart = a[2].x <= b[0].x || b[2].x <= a[0].x || a[2].y <= b[0].y || b[2].y <= a[0].y;
        EXPECT_TRUE(apart) << c.list.size() << " entries: slots " << i << " and " << j << " overlap";
      }
    }
    Tap("btnHide", &wind->gameObject());
    scene.driver.AdvanceSeconds(0.3f);
  }
}

TEST_F(RewardWindowTest, AShopItemGrantsItsPackPerWatchedVideoAndTheShopStaysOpen) {
  ShopWindow* shop = Open<ShopWindow>(ShopWindow::PATH);
  ASSERT_EQ(shop->items().size(), 4u);
  ShopItem* item = shop->items()[1].Get();
  ASSERT_EQ(item->UUID(), 2);

  const int tools = DB::tool->Get(2);
  // A skipped video first: no tools are added and no reward list opens over the shop.
  UseHost(Mode::kSkip);
  Tap(item->buys());
  AwaitVideo();
  EXPECT_EQ(DB::tool->Get(2), tools);
  EXPECT_EQ(scene.Windows()->windows().size(), 1u);

  UseHost(Mode::kWatch);
  for (int round = 1; round <= 2; ++round) {
    Tap(item->buys());
    AwaitVideo();
    // The pack holds two of tool 2 and one power, so after round 2 the totals are tools + 4 and
    // power 7. Power may go past its starting 5.
    EXPECT_EQ(DB::tool->Get(2), tools + 2 * round);
    EXPECT_EQ(DB::time->GetPower(), 5 + round);
    auto windows = scene.Windows()->windows();
    // The reward list opens above the shop, which stays first in the list of windows.
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows[0], shop);
    auto* list = dynamic_cast<GetToolWindow*>(windows[1]);
    ASSERT_NE(list, nullptr);
    // Slot 0 shows the power (x1) and slot 1 the tools (x2).
    EXPECT_EQ(list->item(0)->gameObject().Find("txtNums")->GetComponent<engine::Text>()->text(), "x1");
    EXPECT_EQ(list->item(1)->gameObject().Find("txtNums")->GetComponent<engine::Text>()->text(), "x2");
    Tap("btnHide", &list->gameObject());
    scene.driver.AdvanceSeconds(0.3f);
  }
  // Three taps but two events: the skipped video reports nothing.
  EXPECT_EQ(Analytics(), (std::vector<std::string>{"sdbuy2_1 key value", "sdbuy2_1 key value"}));
}

}  // namespace
