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
using modules::fight::main::FlyStar;
using mvc::Notf;

constexpr int kLevel1 = 1;     // two kinds, 120 s that never count down
constexpr int kLevel180 = 2;   // three kinds, 180 s
constexpr int kLevel100 = 3;   // three kinds, 100 s
constexpr int kLevel10 = 4;    // one kind, 10 s
constexpr int kLevelWide = 5;  // twelve kinds, 180 s

// Plays until the clock holds `seconds`.
void RunClockTo(HudTest& test, int seconds) {
  for (int frame = 0; frame < 10000 && test.hud->numsTime() > seconds; ++frame)
    test.driver->Advance(1, 0.05f);
  ASSERT_EQ(test.hud->numsTime(), seconds);
}

float CombFill(const HudTest& test) {
  return test.hud->gameObject().Find("tops/comb/prgComb")->GetComponent<QoProg>()->nows();
}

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

  Send(Notf::TIME_OVER_Y);  // the time rescue was taken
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
  Win();
  Seconds(2);
  EXPECT_EQ(Time(), "00:00");
  EXPECT_EQ(hud->timeWins(), 120);
  EXPECT_EQ(Results(), 1);
  EXPECT_EQ(Count("result 15"), 1);  // 1 + 2 for the matches, 12 for 120 s
  EXPECT_EQ(Count("FIGHT_ADD_STAR"), 15);
  EXPECT_EQ(Stars(), "15");
}

TEST_F(HudTest, PauseStopsTheClockAndTheFreezeCountdownTogether) {
  FightUIView& view = Start(kLevel180);
  Seconds(0.5f);
  Send(Notf::FIGHT_USE_TOOL, 3);  // the freeze tool
  EXPECT_EQ(LastVoice(), "voice freeze");
  EXPECT_TRUE(Shown("ices"));
  EXPECT_TRUE(Shown("tops/snow"));
  Seconds(4.5f);
  EXPECT_EQ(Time(), "3:00");
  EXPECT_NEAR(view.timeSnow(), 15.5, 0.1);
  EXPECT_EQ(Text("tops/snow/txtSnow"), "16");

  Tap(hud->gameObject().Find("tops/btnStop"));
  EXPECT_EQ(Count("FIGHT_SHOW_PAUSE"), 1);
  const float frozen = view.timeSnow();
  Seconds(30);
  EXPECT_FLOAT_EQ(view.timeSnow(), frozen);
  EXPECT_EQ(Time(), "3:00");

  Send(Notf::FIGHT_HIDE_PAUSE);  // the pause window's "go on"
  EXPECT_FALSE(view.timeStat() & FightUIView::STOP);
  Seconds(14.5f);  // the freeze alone still stops the clock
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
  Send(Notf::FIGHT_USE_TOOL, 2);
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
  FightUIView& view = Start(kLevelWide);
  for (int n = 1; n <= 11; ++n) {
    Match();
    EXPECT_EQ(view.numsComb(), n);
    EXPECT_FLOAT_EQ(view.maxsComb(), n > 10 ? 5 : 10) << "match " << n;
    EXPECT_EQ(Text("tops/comb/tag/txtComb"), "连击×" + std::to_string(n));
    Seconds(0.3f);
    EXPECT_EQ(LastVoice("voice combo"), "voice combo" + std::to_string(std::min(n, 8))) << "match " << n;
  }
  EXPECT_TRUE(Shown("tops/comb"));
  Seconds(4.2f);  // 4.5 s after the eleventh
  EXPECT_EQ(view.numsComb(), 11);
  EXPECT_GT(CombFill(*this), 0);
  Seconds(1);
  EXPECT_EQ(view.numsComb(), 0);
  EXPECT_FALSE(Shown("tops/comb"));
  EXPECT_EQ(CombFill(*this), 0);
  Match();
  EXPECT_EQ(view.numsComb(), 1);
}

TEST_F(HudTest, AHintMatchScoresTheComboWithoutRaisingOrRenewingIt) {
  FightUIView& view = Start(kLevelWide);
  for (int n = 0; n < 4; ++n) Match();
  Seconds(2);
  view.noComb = true;  // as the hint tool does
  const float before = view.timeComb();
  Match();
  EXPECT_EQ(view.numsComb(), 4);
  EXPECT_LT(view.timeComb(), before);  // not renewed to ten seconds
  EXPECT_FALSE(view.noComb);
  Seconds(2);
  EXPECT_EQ(view.numsStar(), 1 + 2 + 3 + 4 + 4);
  EXPECT_EQ(Stars(), "14");
}

TEST_F(HudTest, AComboGrowingWhileItsStarsAreLaunchedAddsNoStarsToEarlierMatches) {
  FightUIView& view = Start(kLevelWide);
  // Reports as the bar sends them (one group short of the win), closer together than real
  // matches come, so that the long launches of the later matches overlap the next ones.
  for (int n = 0; n < 11; ++n) {
    Send(Notf::FIGHT_COLLECT_SUCCESS, std::vector<engine::Ref<Element>>{});
    Seconds(0.1f);
  }
  Seconds(3);
  EXPECT_EQ(view.numsFlys(), 0);
  EXPECT_EQ(view.numsStar(), 11 * 12 / 2);
  EXPECT_EQ(Count("FIGHT_ADD_STAR"), 11 * 12 / 2);
}

TEST_F(HudTest, MatchesOfOneTwoAndThreeAndAWinWithNinetyFiveSecondsLeftMakeFifteen) {
  FightUIView& view = Start(kLevel100);
  Match();
  Match();
  RunClockTo(*this, 95);
  Send(Notf::FIGHT_USE_TOOL, 3);  // frozen at 95 s for the last match
  Match();
  EXPECT_EQ(view.timeWins(), 95);
  Seconds(0.3f);
  EXPECT_EQ(Results(), 0);  // the result waits for the tally
  Seconds(1.5f);
  EXPECT_EQ(Count("result 15"), 1);
  EXPECT_EQ(Time(), "0:00");
  EXPECT_EQ(view.numsStar(), 15);
  EXPECT_EQ(Stars(), "15");
  Seconds(20);
  EXPECT_EQ(Count("SHOW_TIME_OVER"), 0);  // the clock went with the win
  EXPECT_EQ(Results(), 1);
}

TEST_F(HudTest, AWinWithFiveSecondsLeftFliesOneStarAndCountsNoBonus) {
  FightUIView& view = Start(kLevel10);
  RunClockTo(*this, 5);
  Send(Notf::FIGHT_USE_TOOL, 3);
  Match();
  ASSERT_EQ(view.timeWins(), 5);
  Seconds(2);
  EXPECT_EQ(Time(), "0:00");
  EXPECT_EQ(Count("FIGHT_ADD_STAR"), 2);  // the match's star and one from the clock
  EXPECT_EQ(Results(), 1);
  EXPECT_EQ(Count("result 1"), 1);
}

// The combo sound is due 0.2 s after a match; a level that begins anew in that moment has no
// combo, and there is no "combo0" sound to play.
TEST_F(HudTest, AComboEndedBeforeItsSoundWasDuePlaysNone) {
  FightUIView& view = Start(kLevel180);
  Match();
  view.Show();
  Seconds(0.5f);
  EXPECT_EQ(Count("voice combo0"), 0);
  EXPECT_EQ(LastVoice("voice combo"), "");
}

TEST_F(HudTest, StarsStillFlyingWhenALevelIsLeftNeverReachTheNextLevel) {
  FightUIView& view = Start(kLevelWide);
  for (int n = 0; n < 5; ++n) Match();
  EXPECT_GT(view.numsFlys(), 0);
  Send(Notf::FIGHT_REDO);  // restarted from the pause window mid-tally
  EXPECT_EQ(view.numsStar() + view.numsFlys(), 0);
  const int arrived = Count("FIGHT_ADD_STAR");
  Seconds(3);
  EXPECT_EQ(Count("FIGHT_ADD_STAR"), arrived);
  EXPECT_EQ(view.numsStar(), 0);
  EXPECT_EQ(Stars(), "0");
  EXPECT_TRUE(hud->gameObject().GetComponentsInChildren<FlyStar>().empty());
  EXPECT_GT(FlyStar::PoolSize(), 0u);

  // A win left for home mid-tally: no result, and none of its stars in the next level.
  Win();
  Seconds(0.2f);
  Send(Notf::FIGHT_BACK_HOME);
  Send(Notf::SHOW_MODULE, std::string(modules::ModuleCfgs::FIGHT), true);
  const int before = Count("FIGHT_ADD_STAR");
  Seconds(3);
  EXPECT_EQ(Results(), 0);
  EXPECT_EQ(Count("FIGHT_ADD_STAR"), before);
  EXPECT_EQ(view.numsStar() + view.numsFlys(), 0);
  EXPECT_EQ(Stars(), "0");
}

TEST_F(HudTest, AnOverflowStandsTheClockAndTheComboStillUntilTheRescue) {
  FightUIView& view = Start(kLevelWide);
  Match();
  Match();
  for (int kind : Kinds()) {
    if (Count("FIGHT_OVERFLOW") > 0) break;
    for (const auto& element : fight->factory()->elements()) {
      if (element && element->UUID() == kind && element->stat() == Element::Stat::LIVE) {
        element->OnPointerClick(engine::PointerEventData{});
        break;
      }
    }
    Seconds(0.5f);
  }
  ASSERT_EQ(Count("FIGHT_OVERFLOW"), 1);
  EXPECT_EQ(view.numsComb(), 0);
  EXPECT_TRUE(Shown("tops/comb"));  // the label stays until the window runs out
  const std::string time = Time();
  const float left = view.timeComb();
  Seconds(30);
  EXPECT_FLOAT_EQ(view.timeComb(), left);
  EXPECT_EQ(Time(), time);
  Send(Notf::FIGHT_OVERFLOW_Y);  // the rescue was taken
  Seconds(11);
  EXPECT_FALSE(Shown("tops/comb"));
  EXPECT_NE(Time(), time);
}

TEST_F(HudTest, DecliningARescueParksTheHudAndTheRestartShowsItAfresh) {
  FightUIView& view = Start(kLevelWide);
  Match();
  Seconds(10);
  Send(Notf::FIGHT_OVERFLOW_N);
  EXPECT_EQ(Count("FIGHT_REDO"), 1);
  EXPECT_TRUE(hud->gameObject().activeInHierarchy());  // the restart showed it again
  EXPECT_EQ(Time(), "3:00");
  EXPECT_EQ(view.numsComb(), 0);
  EXPECT_EQ(Stars(), "0");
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

class HudShapeTest : public HudTest, public ::testing::WithParamInterface<HudTest::Shape> {
 public:
  HudShapeTest() : HudTest({{"1,2", 120}, {"1,2,3", 180}}, GetParam()) {}
};

TEST_P(HudShapeTest, TheTopBarClearsTheNotchAndStarsFlyFromTheMatchToTheCounter) {
  FightUIView& view = Start(kLevel180);
  const auto bar = hud->gameObject().Find("tops/bar")->rectTransform()->GetWorldCorners();
  const float safe_top = static_cast<float>(engine::Screen::height() - qoro::util::QoUtil::SafeArea());
  EXPECT_LE(bar[1].y, safe_top + 0.5f);
  EXPECT_GT(bar[1].y, safe_top - 40);
  EXPECT_GE(bar[0].x, 0);
  EXPECT_LE(bar[2].x, static_cast<float>(engine::Screen::width()));

  Match();
  EXPECT_NE(hud->gameObject().FindChild("elim_effc"), nullptr);
  const auto stars = hud->gameObject().GetComponentsInChildren<FlyStar>();
  ASSERT_EQ(stars.size(), 1u);
  const glm::vec3 from = stars.front()->transform().position();
  EXPECT_LT(from.y, bar[0].y - 50);  // it starts down in the field
  Seconds(0.5f);
  const auto icon = hud->gameObject().Find("tops/star/icon")->rectTransform()->GetWorldCorners();
  const glm::vec3 landed = stars.front()->transform().position();
  EXPECT_NEAR(landed.x, (icon[0].x + icon[2].x) / 2, 1);
  EXPECT_NEAR(landed.y, (icon[0].y + icon[2].y) / 2, 1);
  EXPECT_EQ(view.numsStar(), 1);
  Seconds(0.5f);
  EXPECT_EQ(hud->gameObject().FindChild("elim_effc"), nullptr);  // the effect removes itself
}

INSTANTIATE_TEST_SUITE_P(Screens, HudShapeTest,
                         ::testing::Values(HudTest::Shape{450, 800, 0}, HudTest::Shape{1080, 1920, 0},
                                           HudTest::Shape{1080, 2340, 80}, HudTest::Shape{450, 800, 80}));

}  // namespace
