// The level-end and rescue windows as the running game opens them: the play module's
// notifications open them, their buttons are tapped on the screen, and their answers change
// the level, the HUD and the saved data.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "compui/qo_arts.h"
#include "compui/qo_notice.h"
#include "config/lang/qo_lang.h"
#include "engine/ui/text.h"
#include "modules/common/alert.h"
#include "modules/common/award_window.h"
#include "modules/fight/main/overflow_window.h"
#include "modules/fight/main/pause_window.h"
#include "modules/fight/main/peddle_window.h"
#include "modules/fight/main/play_fixture.h"
#include "modules/fight/main/restult_window.h"
#include "modules/fight/main/time_over_window.h"
#include "modules/fight/main/unlock_window.h"

namespace {

using gamedata::DB;
using glint_test::PlayTest;
using modules::fight::FightUIView;
using namespace modules::fight::main;
using namespace modules::common;

// The play module opens each window by the path the window is made from.
static_assert(std::string_view(modules::fight::Fight::RESULT) == RestultWindow::PATH);
static_assert(std::string_view(modules::fight::Fight::OVERFLOW) == OverflowWindow::PATH);
static_assert(std::string_view(modules::fight::Fight::TIME_OVER) == TimeOverWindow::PATH);
static_assert(std::string_view(modules::fight::Fight::PEDDLE) == PeddleWindow::PATH);
static_assert(std::string_view(modules::fight::Fight::PAUSE) == PauseWindow::PATH);

class LevelEndPlay : public PlayTest {
 protected:
  // The result window's own pop-ups (unlock preview, level chest) answered until it is on top.
  void AnswerResultPopups() {
    for (int i = 0; i < 6 && Top<RestultWindow>() == nullptr; ++i) {
      if (auto* unlock = Top<UnlockWindow>()) {
        Tap(unlock, "btnSure");
      } else if (auto* award = Top<AwardWindow>()) {
        Tap(award, "btnSure");
      } else {
        Seconds(0.5f);
      }
    }
  }
  std::string Strip(const RestultWindow* result) const {
    std::string shown;
    for (const auto& c : result->artStar()->data()) shown += c;
    return shown;
  }
  std::string LevelLabel() const {
    return hud->gameObject().Find("tops/levs")->GetComponent<engine::Text>()->text();
  }
  bool Stopped() const { return (hud->timeStat() & FightUIView::STOP) != 0; }
  bool Has(const std::string& event) const {
    const auto events = Analytics();
    return std::find(events.begin(), events.end(), event) != events.end();
  }
};

// A won level: the result window shows its stars on the digit strip, the saved level advances
// once, and leaving credits the stars; next starts the new level at no power cost, home goes
// to the home screen.
TEST_F(LevelEndPlay, AWonLevelOpensTheResultAndNextStartsTheNextLevel) {
  for (const char* leave : {"btnNext", "btnHome"}) {
    SCOPED_TRACE(leave);
    Start(2);
    const int power = Power();
    const int balance = DB::star->Star();
    Win();
    RestultWindow* result = Top<RestultWindow>();
    ASSERT_NE(result, nullptr) << "the won level opens the result window";
    const int stars = result->numsStar();
    EXPECT_GT(stars, 0);
    EXPECT_EQ(Strip(result), std::to_string(stars));
    Seconds(1.5f);
    AnswerResultPopups();
    ASSERT_EQ(Top<RestultWindow>(), result);
    EXPECT_EQ(Levs(), 3);

    Tap(result, leave);
    EXPECT_TRUE(Windows().empty());
    EXPECT_EQ(Levs(), 3) << "advanced once";
    EXPECT_EQ(DB::star->Star(), balance + stars) << "the stars are credited on leaving";
    EXPECT_EQ(Power(), power) << "moving on or going home costs no power";
    if (std::string(leave) == "btnNext") {
      EXPECT_EQ(Live().size(), 15u) << "level 3 (five kinds) is built";
      EXPECT_NE(LevelLabel().find('3'), std::string::npos) << LevelLabel();
      const int time = hud->numsTime();
      Seconds(2);
      EXPECT_LT(hud->numsTime(), time) << "its clock runs";
      EXPECT_TRUE(Has("xiayiguan2"));
    } else {
      ASSERT_FALSE(shown.empty());
      EXPECT_EQ(shown.back(), modules::ModuleCfgs::MAINS);
      EXPECT_TRUE(fight->factory()->elements().empty()) << "the level is cleared away";
    }
    driver.reset();
  }
}

// Next with no power left: the point it gives back pays for the attempt, the alert says so,
// and its button goes home; the new level is not built.
TEST_F(LevelEndPlay, NextWithNoPowerLeftAlertsAndGoesHome) {
  Start(2);
  DB::time->ChangePower(-Power());
  Win();
  RestultWindow* result = Top<RestultWindow>();
  ASSERT_NE(result, nullptr);
  Seconds(1.5f);
  AnswerResultPopups();
  Tap(result, "btnNext");
  EXPECT_EQ(Power(), 0);
  EXPECT_EQ(Levs(), 3) << "the level was won all the same";
  EXPECT_TRUE(Live().empty()) << "nothing is built";
  auto* alert = Top<modules::common::Alert>("alert");
  ASSERT_NE(alert, nullptr) << "the alert for no power";
  Tap(alert, "comBtns/btnSure");
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back(), modules::ModuleCfgs::MAINS);
}

// The multiplier: a skipped video multiplies nothing; a watched one multiplies the stars under
// the frozen marker, shows them on the strip and goes on to the next level by itself.
TEST_F(LevelEndPlay, TheStarMultiplierPaysOnlyForAWatchedVideo) {
  for (Mode mode : {Mode::kSkip, Mode::kWatch}) {
    SCOPED_TRACE(mode == Mode::kWatch ? "watch" : "skip");
    Start(2);
    const int balance = DB::star->Star();
    Win();
    RestultWindow* result = Top<RestultWindow>();
    ASSERT_NE(result, nullptr);
    const int stars = result->numsStar();
    Seconds(1.5f);
    AnswerResultPopups();
    host->Use(mode);
    Tap(result, "btnADAD", 0);
    const int mult = result->numsMutl();
    AwaitVideo();
    if (mode == Mode::kSkip) {
      EXPECT_EQ(Top<RestultWindow>(), result) << "the window stays open";
      EXPECT_EQ(result->numsStar(), stars);
      EXPECT_FALSE(Has("jianglifanbei2"));
      Tap(result, "btnNext");
      EXPECT_EQ(DB::star->Star(), balance + stars);
    } else {
      Seconds(0.3f);  // the paid success comes 1 s after the answer, then the 0.7 s effect
      EXPECT_EQ(Strip(result), std::to_string(stars * mult)) << "the multiplied stars on the strip";
      Seconds(1);
      EXPECT_TRUE(Windows().empty()) << "on to the next level by itself";
      const qoro::compui::QoNotice* notice = qoro::compui::QoNotice::Current(driver->runtime());
      ASSERT_NE(notice, nullptr) << "the product stays on screen into the next level";
      EXPECT_EQ(notice->text(), qoro::lang::QoLang::Get("NoticeStarsMultiplied", mult, stars * mult));
      EXPECT_EQ(DB::star->Star(), balance + stars * mult);
      EXPECT_TRUE(Has("jianglifanbei2"));
      EXPECT_EQ(Levs(), 3);
      EXPECT_EQ(Live().size(), 15u);
    }
    driver.reset();
  }
}

// A full bar: the overflow window over a stopped clock. A skipped video changes nothing; a
// watched one gives the bar back to the field and the clock runs; declining restarts the level
// for one power, and the retry offers the magnet.
TEST_F(LevelEndPlay, OverflowRescueWatchedSkippedAndDeclined) {
  Start(3);
  Overflow();
  OverflowWindow* over = Top<OverflowWindow>();
  ASSERT_NE(over, nullptr) << "the full bar opens the overflow window";
  EXPECT_EQ(InBar(), 7);
  EXPECT_TRUE(Stopped());

  host->Use(Mode::kSkip);
  Tap(over, "btnGoon", 0);
  AwaitVideo();
  EXPECT_EQ(Top<OverflowWindow>(), over) << "a skipped video grants nothing";
  EXPECT_EQ(InBar(), 7);
  EXPECT_FALSE(Has("mangejixu3"));

  host->Use(Mode::kWatch);
  Tap(over, "btnGoon", 0);
  AwaitVideo();
  Seconds(2);
  EXPECT_TRUE(Windows().empty());
  EXPECT_EQ(InBar(), 0) << "the bar is emptied back into the field";
  EXPECT_EQ(Live().size(), 15u);
  EXPECT_FALSE(Stopped());
  EXPECT_TRUE(Has("mangejixu3"));

  // Full again: this time declined.
  const int power = Power();
  Overflow();
  over = Top<OverflowWindow>();
  ASSERT_NE(over, nullptr) << "a second overflow opens the window again";
  Tap(over, "btnSure");
  EXPECT_EQ(Power(), power - 1) << "the restart is paid";
  EXPECT_EQ(InBar(), 0);
  EXPECT_EQ(Live().size(), 15u) << "the level is built afresh";
  EXPECT_NE(Top<PeddleWindow>(), nullptr) << "the retry offers the magnet";
}

// The magnet on a retry: the clock waits while it is offered; taken, one kind is collected and
// matched without raising the combo; declined, play just goes on.
TEST_F(LevelEndPlay, TheMagnetOfferOnARetry) {
  for (const char* answer : {"btnSure", "btnHide"}) {
    SCOPED_TRACE(answer);
    Start(3);
    TapPause();
    Tap(Top<PauseWindow>(), "btnRedo");
    PeddleWindow* peddle = Top<PeddleWindow>();
    ASSERT_NE(peddle, nullptr);
    EXPECT_TRUE(Stopped()) << "the clock waits for the answer";
    const int before = matches;
    Tap(peddle, answer, 0);
    if (std::string(answer) == "btnSure") AwaitVideo();
    Seconds(3);
    EXPECT_TRUE(Windows().empty());
    EXPECT_FALSE(Stopped());
    if (std::string(answer) == "btnSure") {
      EXPECT_EQ(matches, before + 1) << "the magnet collects one kind";
      EXPECT_EQ(Live().size(), 12u);
      EXPECT_EQ(hud->numsComb(), 0) << "the magnet's match does not count for the combo";
      EXPECT_FALSE(hud->noComb) << "only that match";
      EXPECT_TRUE(Has("czyh3"));
    } else {
      EXPECT_EQ(matches, before);
      EXPECT_EQ(Live().size(), 15u);
    }
    driver.reset();
  }
}

// The clock at zero: a watched video gives 60 seconds and the clock runs again; a skipped
// one and the back key decline, and the level restarts for one power.
TEST_F(LevelEndPlay, TimeOverRescueAndItsDecline) {
  for (Mode mode : {Mode::kWatch, Mode::kSkip}) {
    SCOPED_TRACE(mode == Mode::kWatch ? "watch" : "skip");
    Start(2);
    Seconds(121);
    TimeOverWindow* over = Top<TimeOverWindow>();
    ASSERT_NE(over, nullptr) << "the clock at zero opens the time-over window";
    EXPECT_TRUE(Stopped());
    const int power = Power();
    host->Use(mode);
    Tap(over, "btnADAD", 0);
    AwaitVideo();
    if (mode == Mode::kWatch) {
      EXPECT_TRUE(Windows().empty());
      EXPECT_FALSE(Stopped());
      EXPECT_GE(hud->numsTime(), 57);
      EXPECT_LE(hud->numsTime(), 60);
      EXPECT_TRUE(Has("yxyc2"));
      Seconds(62);
      EXPECT_NE(Top<TimeOverWindow>(), nullptr) << "and runs out again a minute later";
    } else {
      EXPECT_EQ(Top<TimeOverWindow>(), over);
      driver->BackKey();
      Seconds(0.5f);
      EXPECT_EQ(Power(), power - 1) << "declined: the level restarts, paid";
      EXPECT_EQ(hud->numsTime(), 119) << "the clock restarted: 2:00 shown, its first tick taken";
      EXPECT_EQ(Live().size(), 12u);
      EXPECT_FALSE(Has("yxyc2"));
    }
    driver.reset();
  }
}

// Pause: the clock stands still while the window is up; continue (or the back key) resumes for
// nothing, restart and home cost one power each and are reported.
TEST_F(LevelEndPlay, PauseResumesRestartsOrGoesHome) {
  struct Case {
    const char* way;  // a button, or "back"
    int power;
    const char* event;
  };
  for (const Case& c : {Case{"btnGoon", 0, ""}, Case{"back", 0, ""}, Case{"btnRedo", -1, "shuaxin3"},
                        Case{"btnHome", -1, "fanhui3"}}) {
    SCOPED_TRACE(c.way);
    Start(3);
    const int power = Power();
    TapPause();
    PauseWindow* pause = Top<PauseWindow>();
    ASSERT_NE(pause, nullptr) << "the pause button opens the pause window";
    const int time = hud->numsTime();
    Seconds(3);
    EXPECT_EQ(hud->numsTime(), time) << "the clock stands still";
    if (std::string(c.way) == "back") {
      driver->BackKey();
      Seconds(0.5f);
    } else {
      Tap(pause, c.way);
    }
    EXPECT_EQ(Power(), power + c.power);
    if (*c.event != '\0') {
      EXPECT_TRUE(Has(c.event));
    }
    const std::string way = c.way;
    if (way == "btnHome") {
      ASSERT_FALSE(shown.empty());
      EXPECT_EQ(shown.back(), modules::ModuleCfgs::MAINS);
      EXPECT_TRUE(fight->factory()->elements().empty());
    } else {
      if (way == "btnRedo") {
        ASSERT_NE(Top<PeddleWindow>(), nullptr) << "a restart of level 3 offers the magnet";
        Tap(Top<PeddleWindow>(), "btnHide");
      }
      EXPECT_TRUE(Windows().empty());
      const int now = hud->numsTime();
      Seconds(2);
      EXPECT_LT(hud->numsTime(), now) << "the clock runs again";
    }
    driver.reset();
  }
}

}  // namespace
