#include "modules/fight/fight_ui_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "compui/qo_prog.h"
#include "engine/core/screen.h"
#include "framework/util/qo_util.h"
#include "modules/fight/hud_fixture.h"
#include "modules/fight/main/fly_star.h"

namespace {

using glint_test::HudTest;
using modules::fight::FightUIView;
using mvc::Notf;

constexpr int kLevel1 = 1;
constexpr int kLevel180 = 2;  // 180 s on the clock
constexpr int kLevel100 = 3;
constexpr int kLevel10 = 4;

TEST_F(HudTest, TheClockShowsItsSecondsAtOnceAndCountsDownEachRunningSecond) {
  FightUIView& view = Start(kLevel180);
  EXPECT_EQ(Text("tops/levs"), "关卡 2");
  EXPECT_EQ(Time(), "3:00");
  Seconds(1);
  EXPECT_EQ(Time(), "2:59");
  Seconds(175.5f);  // the tick of 0:03 is due at 177 s
  EXPECT_EQ(Time(), "0:04");
  EXPECT_EQ(Vibrations(), 0);
  Seconds(1);
  EXPECT_EQ(Time(), "0:03");
  EXPECT_EQ(Vibrations(), 1);
  Seconds(2);
  EXPECT_EQ(Time(), "0:01");
  EXPECT_EQ(Count("SHOW_TIME_OVER"), 0);
  Seconds(1);
  EXPECT_EQ(Time(), "0:00");
  EXPECT_EQ(Count("SHOW_TIME_OVER"), 1);
  EXPECT_TRUE(view.timeStat() & FightUIView::STOP);
  Seconds(5);
  EXPECT_EQ(Count("SHOW_TIME_OVER"), 1);
  EXPECT_EQ(Vibrations(), 1);

  Send(Notf::TIME_OVER_Y);
  Seconds(1);
  EXPECT_EQ(Time(), "1:00");
  Seconds(1);
  EXPECT_EQ(Time(), "0:59");
}

TEST_F(HudTest, LevelOneHasAFixedClockButStillEarnsItsTimeBonus) {
  Start(kLevel1);
  EXPECT_EQ(Time(), "00:00");
  Seconds(30);
  EXPECT_EQ(Time(), "00:00");
  Send(Notf::FIGHT_COLLECT_ALL);
  Seconds(2);
  EXPECT_EQ(Time(), "00:00");
  EXPECT_EQ(journal.back(), "result 12");  // 120 s: twelve stars
  EXPECT_EQ(Count("FIGHT_ADD_STAR"), 12);
  EXPECT_EQ(Stars(), "12");
}

TEST_F(HudTest, PauseStopsTheClockAndTheFreezeCountdownTogether) {
  FightUIView& view = Start(kLevel180);
  Seconds(0.5f);
  Send(Notf::FIGHT_USE_TOOL, 3);
  EXPECT_EQ(journal.back(), "voice freeze");
  EXPECT_TRUE(Shown("ices"));
  EXPECT_TRUE(Shown("tops/snow"));
  Seconds(4.5f);
  EXPECT_EQ(Time(), "3:00");
  EXPECT_NEAR(view.timeSnow(), 15.5, 0.1);
  EXPECT_EQ(Text("tops/snow/txtSnow"), "16");

  scene.Tap(hud->gameObject().Find("tops/btnStop"));
  EXPECT_EQ(Count("FIGHT_SHOW_PAUSE"), 1);
  const float frozen = view.timeSnow();
  Seconds(30);
  EXPECT_FLOAT_EQ(view.timeSnow(), frozen);
  EXPECT_EQ(Time(), "3:00");

  Send(Notf::FIGHT_HIDE_PAUSE);
  Seconds(14.5f);  // the freeze still stops the clock
  EXPECT_EQ(Time(), "3:00");
  EXPECT_TRUE(view.timeStat() & FightUIView::SNOW);
  Seconds(1.2f);
  EXPECT_EQ(view.timeStat(), FightUIView::NONE);
  EXPECT_FALSE(Shown("tops/snow"));
  EXPECT_EQ(Time(), "3:00");
  Seconds(1);
  EXPECT_EQ(Time(), "2:59");
  EXPECT_FALSE(Shown("ices"));  // faded out and hidden
}

TEST_F(HudTest, ASecondFreezeRestartsTheTwentySecondsAndOtherToolsAreNotTheClocks) {
  FightUIView& view = Start(kLevel180);
  Send(Notf::FIGHT_USE_TOOL, 1);
  Send(Notf::FIGHT_USE_TOOL, 4);
  EXPECT_EQ(view.timeStat(), FightUIView::NONE);
  Send(Notf::FIGHT_USE_TOOL, 3);
  Seconds(12);
  Send(Notf::FIGHT_USE_TOOL, 3);
  EXPECT_FLOAT_EQ(view.timeSnow(), 20);
  Seconds(19.5f);
  EXPECT_TRUE(view.timeStat() & FightUIView::SNOW);
  Seconds(1);
  EXPECT_FALSE(view.timeStat() & FightUIView::SNOW);
}

TEST_F(HudTest, TenQuickMatchesGetTenSecondsEachTheEleventhFiveAndTheSoundStopsAtCombo8) {
  FightUIView& view = Start(kLevel180);
  for (int n = 1; n <= 11; ++n) {
    Match();
    EXPECT_EQ(view.numsComb(), n);
    EXPECT_FLOAT_EQ(view.maxsComb(), n > 10 ? 5 : 10) << "match " << n;
    EXPECT_EQ(Text("tops/comb/tag/txtComb"), "连击×" + std::to_string(n));
    Seconds(1);
    EXPECT_EQ(LastVoice(), "voice combo" + std::to_string(std::min(n, 8))) << "match " << n;
  }
  EXPECT_TRUE(Shown("tops/comb"));
  Seconds(3.5f);  // 4.5 s after the eleventh
  EXPECT_EQ(view.numsComb(), 11);
  EXPECT_GT(hud->gameObject().Find("tops/comb/prgComb")->GetComponent<QoProg>()->nows(), 0);
  Seconds(1);
  EXPECT_EQ(view.numsComb(), 0);
  EXPECT_FALSE(Shown("tops/comb"));
  EXPECT_EQ(hud->gameObject().Find("tops/comb/prgComb")->GetComponent<QoProg>()->nows(), 0);
}

TEST_F(HudTest, AHintMatchScoresTheComboWithoutRaisingOrRenewingIt) {
  FightUIView& view = Start(kLevel180);
  for (int n = 0; n < 4; ++n) Match();
  Seconds(2);
  const float left = view.timeComb();
  view.noComb = true;
  Match();
  EXPECT_EQ(view.numsComb(), 4);
  EXPECT_NEAR(view.timeComb(), left, 0.06);  // not renewed to ten seconds
  EXPECT_FALSE(view.noComb);
  Seconds(2);
  EXPECT_NEAR(view.timeComb(), left - 2, 0.1);
  EXPECT_EQ(view.numsStar(), 1 + 2 + 3 + 4 + 4);
}

TEST_F(HudTest, MatchesOfOneTwoAndThreeAndAWinWithNinetyFiveSecondsLeftMakeFifteen) {
  FightUIView& view = Start(kLevel100);
  Match();
  Match();
  Match();
  Seconds(4.5f);
  ASSERT_EQ(view.numsTime(), 95);
  Send(Notf::FIGHT_COLLECT_ALL);
  Seconds(0.3f);
  EXPECT_EQ(Count("result 15"), 0);  // the result waits for the tally
  Seconds(1.5f);
  EXPECT_EQ(Count("result 15"), 1);
  EXPECT_EQ(Time(), "0:00");
  EXPECT_EQ(view.numsStar(), 15);
  EXPECT_EQ(Stars(), "15");
  Seconds(20);
  EXPECT_EQ(Count("SHOW_TIME_OVER"), 0);  // the clock is gone with the win
}

TEST_F(HudTest, AWinWithFiveSecondsLeftFliesOneStarAndCountsNoBonus) {
  FightUIView& view = Start(kLevel10);
  Match();
  Seconds(4.5f);
  ASSERT_EQ(view.numsTime(), 5);
  Send(Notf::FIGHT_COLLECT_ALL);
  Seconds(2);
  EXPECT_EQ(Time(), "0:00");
  EXPECT_EQ(Count("FIGHT_ADD_STAR"), 2);
  EXPECT_EQ(journal.back(), "result 1");
}

TEST_F(HudTest, StarsStillFlyingWhenALevelIsLeftNeverReachTheNextLevel) {
  FightUIView& view = Start(kLevel180);
  for (int n = 0; n < 5; ++n) Match();  // fifteen stars on their way
  Seconds(0.2f);
  EXPECT_GT(view.numsFlys(), 0);
  view.Clear();
  view.Show();
  Seconds(3);
  EXPECT_EQ(Count("FIGHT_ADD_STAR"), 0);
  EXPECT_EQ(view.numsStar(), 0);
  EXPECT_EQ(view.numsFlys(), 0);
  EXPECT_EQ(Stars(), "0");

  // A tally cut short sends no result, and its stars stay out of the next level too.
  Match();
  Seconds(1);
  Send(Notf::FIGHT_COLLECT_ALL);
  Seconds(0.2f);
  view.Clear();
  view.Show();
  Seconds(3);
  EXPECT_EQ(std::count_if(journal.begin(), journal.end(), [](const std::string& line) { return line.rfind("result", 0) == 0; }), 0);
  EXPECT_EQ(Count("FIGHT_ADD_STAR"), 1);
  EXPECT_EQ(view.numsStar() + view.numsFlys(), 0);
  // The dropped stars wait in the pool.
  EXPECT_TRUE(hud->gameObject().GetComponentsInChildren<modules::fight::main::FlyStar>().empty());
  EXPECT_GT(modules::fight::main::FlyStar::PoolSize(), 0u);
}

TEST_F(HudTest, AnOverflowStandsTheClockAndTheComboStillUntilTheRescue) {
  FightUIView& view = Start(kLevel180);
  Match();
  Match();
  Send(Notf::FIGHT_OVERFLOW);
  EXPECT_EQ(view.numsComb(), 0);
  EXPECT_TRUE(Shown("tops/comb"));  // the label stays until the window runs out
  const float left = view.timeComb();
  Seconds(30.5f);
  EXPECT_FLOAT_EQ(view.timeComb(), left);
  EXPECT_EQ(Time(), "3:00");
  Send(Notf::FIGHT_OVERFLOW_Y);
  Seconds(11);
  EXPECT_FALSE(Shown("tops/comb"));
  EXPECT_EQ(Time(), "2:49");
}

TEST_F(HudTest, DecliningARescueParksTheHudAndAsksForARestart) {
  Start(kLevel180);
  Send(Notf::FIGHT_OVERFLOW);
  Send(Notf::FIGHT_OVERFLOW_N);
  EXPECT_EQ(Count("FIGHT_REDO"), 1);
  EXPECT_FALSE(hud->gameObject().activeInHierarchy());
  hud->Clear();
  hud->Show();
  EXPECT_TRUE(hud->gameObject().activeInHierarchy());
  Send(Notf::TIME_OVER_N);
  EXPECT_EQ(Count("FIGHT_REDO"), 2);
}

TEST_F(HudTest, WindowsThatStopPlayBalanceTheirStops) {
  FightUIView& view = Start(kLevel180);
  Send(Notf::FIGHT_PEDDLE_SHOW);
  EXPECT_EQ(view.timeStat(), FightUIView::STOP);
  Send(Notf::FIGHT_PEDDLE_N);
  EXPECT_EQ(view.timeStat(), FightUIView::NONE);
  Send(Notf::FIGHT_PEDDLE_SHOW);
  Send(Notf::FIGHT_PEDDLE_Y);
  EXPECT_EQ(view.timeStat(), FightUIView::NONE);
}

struct Shape {
  int width;
  int height;
  int notch;
};

class HudShapeTest : public HudTest, public ::testing::WithParamInterface<Shape> {
 public:
  HudShapeTest() : HudTest({120, 180}, GetParam().width, GetParam().height, GetParam().notch) {}
};

TEST_P(HudShapeTest, TheTopBarClearsTheNotchAndStarsLandOnTheCounter) {
  FightUIView& view = Start(kLevel180);
  const auto corners = hud->gameObject().Find("tops/bar")->rectTransform()->GetWorldCorners();
  const float safe_top = static_cast<float>(engine::Screen::height() - qoro::util::QoUtil::SafeArea());
  EXPECT_LE(corners[1].y, safe_top + 0.5f);
  EXPECT_GT(corners[1].y, safe_top - 40);
  EXPECT_GE(corners[0].x, 0);
  EXPECT_LE(corners[2].x, static_cast<float>(engine::Screen::width()));

  Match();
  Seconds(0.1f);
  const auto stars = hud->gameObject().GetComponentsInChildren<modules::fight::main::FlyStar>();
  ASSERT_FALSE(stars.empty());
  Seconds(0.4f);
  const auto icon = hud->gameObject().Find("tops/star/icon")->rectTransform()->GetWorldCorners();
  const glm::vec3 landed = stars.front()->transform().position();
  EXPECT_NEAR(landed.x, (icon[0].x + icon[2].x) / 2, 1);
  EXPECT_NEAR(landed.y, (icon[0].y + icon[2].y) / 2, 1);
  EXPECT_EQ(view.numsStar(), 1);
}

INSTANTIATE_TEST_SUITE_P(Screens, HudShapeTest,
                         ::testing::Values(Shape{450, 800, 0}, Shape{1080, 1920, 0}, Shape{1080, 2340, 80},
                                           Shape{450, 800, 80}));

}  // namespace
