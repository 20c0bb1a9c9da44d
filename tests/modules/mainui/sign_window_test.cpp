/*
 * Plays the sign-in calendar over a series of days. A day passes by restarting the game on the
 * same saved data at a later wall-clock time, and one test lets the clock run over midnight
 * instead. After each tap the tests compare three views of the outcome: the states of the seven
 * tiles, the list in the store, and the notifications that grant rewards. Video answers come from
 * the test, so it decides whether a reward is earned and when. `sent` and `alerts` cover one run
 * and are cleared within a run where only the next step counts.
 */
#include "modules/mainui/sign_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compui/managers/qo_wind_ctrl.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "mainui_windows_scene.h"
#include "modules/fight/main/get_tool_window.h"
#include "modules/mainui/alert_data.h"
#include "modules/mainui/main_view.h"
#include "modules/mainui/sign_window_item.h"

namespace {

using gamedata::DB;
using modules::mainui::AlertData;
using modules::mainui::SignWindow;
using modules::mainui::SignWindowItem;

class SignWindowTest : public glint_test::MainuiWindowsTest {
 protected:
  // The base constructor has already started the game, so there is a `game` to register with.
  SignWindowTest() { Listen(); }

  void Listen() {
    // Notes an alert as "name|desc|sure|hide", with "none" where no second button text is set.
    scene().game->RegNotf(mvc::Notf::ALERT, [this](std::shared_ptr<AlertData> data) {
      alerts.push_back(data->name + "|" + data->desc + "|" + data->sure + "|" + data->hide.value_or("none"));
    });
  }
  // Hides the base's `Restart`, which is not virtual. The listener was registered with the game of
  // the old run, so without `Listen()` the new run's alerts would go unnoticed.
  void Restart(std::int64_t wallClock) {
    MainuiWindowsTest::Restart(wallClock);
    alerts.clear();
    Listen();
  }

  // The home screen's sign-in button opens the calendar.
  SignWindow* OpenSign() {
    auto* home = scene().rootUI->GetComponentInChildren<modules::mainui::MainView>(true);
    EXPECT_NE(home, nullptr);
    // `ASSERT_NE` cannot be used in a function that returns a value, hence the check and the early
    // return.
    if (home == nullptr) return nullptr;
    Tap(home->gameObject().Find("tops/menuL/btnSign"));
    Settle();
    auto* window = dynamic_cast<SignWindow*>(scene().Windows()->top());
    EXPECT_NE(window, nullptr);
    return window;
  }
  // Tile states by day: 0 still to come, 1 today and not signed, 2 missed, 3 signed; -1 stands for
  // an empty slot. A missed day is worked out from the date: the stored list keeps 0 for it.
  std::vector<int> States(const SignWindow* window) const {
    std::vector<int> states;
    for (const auto& item : window->lisItem()) states.push_back(item ? item->stat() : -1);
    return states;
  }
  const engine::GameObject* Button(const SignWindow* window, const char* name) const {
    return window->gameObject().FindChild(name);
  }
  // `days` counts from zero. The window's button for today is called "btnSign" as well, so the
  // search starts at the day's tile.
  const engine::GameObject* MissButton(const SignWindow* window, int days) const {
    return window->lisItem()[static_cast<std::size_t>(days)]->gameObject().FindChild("btnSign");
  }
  // The player closes the reward list.
  void CloseTop() {
    scene().Windows()->top()->HideType(0);
    Settle();
  }
  std::string List() { return store().GetString("glint_box_sign_list"); }
  // Names run from the bottom window to the top one, so `back()` is the window in front.
  std::vector<std::string> Windows() {
    std::vector<std::string> names;
    for (auto* window : scene().Windows()->windows()) names.push_back(window->windName);
    return names;
  }
  // Keeps the lines that begin with one of the two granting notifications, in the order sent;
  // others, such as CHANGE_SKIN, drop out.
  std::vector<std::string> Grants() const {
    std::vector<std::string> grants;
    for (const std::string& line : sent)
      if (line.rfind("TOOL_CHANGE", 0) == 0 || line.rfind("POWER_CHANGE", 0) == 0) grants.push_back(line);
    return grants;
  }

  std::vector<std::string> alerts;
};

// The week in the template: what each day pays, in the notifications granting it.
const std::vector<std::vector<std::string>> kWeek = {
    {"POWER_CHANGE(1)", "TOOL_CHANGE(1,1)"},
    {"TOOL_CHANGE(2,2)"},
    {"POWER_CHANGE(2)", "TOOL_CHANGE(3,1)"},
    {"TOOL_CHANGE(4,2)"},
    {"POWER_CHANGE(2)", "TOOL_CHANGE(1,2)"},
    {"TOOL_CHANGE(3,2)", "TOOL_CHANGE(2,2)"},
    {"POWER_CHANGE(3)", "TOOL_CHANGE(1,3)", "TOOL_CHANGE(4,3)"},
};

TEST_F(SignWindowTest, TheTemplateHoldsAWeekOfValidRewardsInDayOrder) {
  // Capturing starts before the window opens, so errors logged while it opens are counted.
  engine::LogCapture log;
  SignWindow* window = OpenSign();
  ASSERT_EQ(window->lisItem().size(), 7u);
  for (int d = 0; d < 7; ++d) {
    const SignWindowItem* item = window->lisItem()[static_cast<std::size_t>(d)].Get();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->days(), d);
    EXPECT_FALSE(item->lisTool().empty());
    for (glm::vec2 tool : item->lisTool()) EXPECT_TRUE(SignWindowItem::ValidTool(tool)) << "day " << d;
  }
  EXPECT_EQ(log.Count(engine::LogLevel::kError), 0);
}

TEST_F(SignWindowTest, AFirstStartSignsDayOne) {
  SignWindow* window = OpenSign();
  EXPECT_EQ(States(window), (std::vector<int>{1, 0, 0, 0, 0, 0, 0}));
  EXPECT_FALSE(window->isSign());
  // Drops what start-up and opening sent, leaving the grants of the tap.
  sent.clear();
  const int hints = DB::tool->Get(1);
  Tap(Button(window, "btnSign"));
  EXPECT_EQ(List(), "3,0,0,0,0,0,0");
  EXPECT_EQ(Grants(), kWeek[0]);
  EXPECT_EQ(DB::tool->Get(1), hints + 1);
  // Day one pays 1 on top of the 5 a new save starts with. The notification carries the amount
  // paid, not the new total.
  EXPECT_EQ(DB::time->GetPower(), 6);
  EXPECT_EQ(Events().back(), "qiandao1|key|value");
  Settle();
  // The calendar closed; the reward list shows what was paid.
  EXPECT_EQ(Windows(), std::vector<std::string>{"GetToolWindow"});
}

TEST_F(SignWindowTest, TheNextUtcDayOffersDayTwo) {
  // Signed at noon. The day changes at midnight UTC, not 24 hours after signing: 11 hours later it
  // is still day one, 12 hours later day two.
  Tap(Button(OpenSign(), "btnSign"));
  Restart(kStart + kDay - 13 * 3600);  // 23:00 the same UTC day: still day one, signed
  SignWindow* same = OpenSign();
  EXPECT_EQ(States(same), (std::vector<int>{3, 0, 0, 0, 0, 0, 0}));
  EXPECT_TRUE(same->isSign());

  Restart(kStart + kDay - 12 * 3600);  // 00:00 UTC the day after
  SignWindow* window = OpenSign();
  EXPECT_EQ(States(window), (std::vector<int>{3, 1, 0, 0, 0, 0, 0}));
  sent.clear();
  Tap(Button(window, "btnSign"));
  EXPECT_EQ(List(), "3,3,0,0,0,0,0");
  EXPECT_EQ(Grants(), kWeek[1]);
}

TEST_F(SignWindowTest, ARunCrossingMidnightSignsTheNewDay) {
  Restart(kStart + 12 * 3600 - 10);  // 23:59:50
  Tap(Button(OpenSign(), "btnSign"));
  Settle();
  CloseTop();
  // The three `Settle()` calls so far take 4.5 of the ten seconds left, so day one was signed
  // before midnight. This step crosses it without a restart, and the running game has to notice
  // the new day by itself.
  scene().driver.Advance(1, 20);
  SignWindow* window = OpenSign();
  EXPECT_EQ(States(window), (std::vector<int>{3, 1, 0, 0, 0, 0, 0}));
  Tap(Button(window, "btnSign"));
  EXPECT_EQ(List(), "3,3,0,0,0,0,0");
}

TEST_F(SignWindowTest, DayStatesFollowTheStoredCycle) {
  // Day three of a cycle in which days zero and two were signed.
  store().SetInt("glint_box_sign_sign", kFirstDay);
  // Written before the restart, so the next run finds it as its saved cycle.
  store().SetString("glint_box_sign_list", "3,0,3,0,0,0,0");
  Restart(kStart + 3 * kDay);
  SignWindow* window = OpenSign();
  // Three days after the cycle's start, today is index 3. Index 1 is stored as 0 but lies in the
  // past, so it shows as 2, while the later zeros stay 0.
  EXPECT_EQ(States(window), (std::vector<int>{3, 2, 3, 1, 0, 0, 0}));
  for (int d = 0; d < 7; ++d) {
    // Each state has its own marks: the missed day a button and a label, signed days the mask,
    // today its highlight, and days to come none of the four.
    const engine::GameObject* tile = &window->lisItem()[static_cast<std::size_t>(d)]->gameObject();
    EXPECT_EQ(tile->FindChild("btnSign")->activeSelf(), d == 1) << d;
    EXPECT_EQ(tile->FindChild("imgMask")->activeSelf(), d == 0 || d == 2) << d;
    EXPECT_EQ(tile->FindChild("imgToday")->activeSelf(), d == 3) << d;
    EXPECT_EQ(tile->FindChild("imgMiss")->activeSelf(), d == 1) << d;
  }
}

TEST_F(SignWindowTest, AMissedDayIsSignedByVideoAndTheWindowStaysOpen) {
  Tap(Button(OpenSign(), "btnSign"));
  Restart(kStart + 3 * kDay);
  SignWindow* window = OpenSign();
  EXPECT_EQ(States(window), (std::vector<int>{3, 2, 2, 1, 0, 0, 0}));
  sent.clear();

  Tap(MissButton(window, 1));
  EXPECT_EQ(VideosAsked(), 1);
  // An unwatched video leaves the day missed, and its button can be tapped again.
  AnswerVideo(false);
  EXPECT_EQ(List(), "3,0,0,0,0,0,0");
  EXPECT_TRUE(Grants().empty());

  Tap(MissButton(window, 1));
  AnswerVideo(true);
  EXPECT_EQ(List(), "3,3,0,0,0,0,0");
  EXPECT_EQ(Grants(), kWeek[1]);  // not doubled
  EXPECT_EQ(window->lisItem()[1]->stat(), 3);
  EXPECT_FALSE(MissButton(window, 1)->activeSelf());
  EXPECT_EQ(Events().back(), "qiandao1|key|value");
  // Several missed days in a row, each for a video; today's button still signs today.
  EXPECT_EQ(Windows(), (std::vector<std::string>{"sign", "GetToolWindow"}));
  // The reward list lies over the calendar and has to close before the next tile is tapped.
  CloseTop();
  Tap(MissButton(window, 2));
  AnswerVideo(true);
  CloseTop();
  // Forgets the grants of the missed days; what follows is today's reward alone.
  sent.clear();
  Tap(Button(window, "btnSign"));
  EXPECT_EQ(List(), "3,3,3,3,0,0,0");
  EXPECT_EQ(Grants(), kWeek[3]);
}

TEST_F(SignWindowTest, DoublingByVideoGrantsTwiceTheRewardOnce) {
  SignWindow* window = OpenSign();
  sent.clear();
  Tap(Button(window, "btnADAD"));
  AnswerVideo(false);
  EXPECT_EQ(List(), "0,0,0,0,0,0,0");
  EXPECT_TRUE(Grants().empty());

  Tap(Button(window, "btnADAD"));
  AnswerVideo(true);
  EXPECT_EQ(List(), "3,0,0,0,0,0,0");
  // Day one's reward of 1 power and one of tool 1, each doubled and granted in one notification
  // rather than two.
  EXPECT_EQ(Grants(), (std::vector<std::string>{"POWER_CHANGE(2)", "TOOL_CHANGE(1,2)"}));
  EXPECT_EQ(DB::time->GetPower(), 7);
  // The reward list shows the doubled counts.
  auto* list = dynamic_cast<modules::fight::main::GetToolWindow*>(scene().Windows()->top());
  ASSERT_NE(list, nullptr);
  // Day one has two rewards, so the list's first two entries are checked.
  for (int i = 0; i < 2; ++i)
    EXPECT_EQ(list->item(i)->gameObject().FindChild("txtNums")->GetComponent<engine::Text>()->text(), "x2")
        << i;
}

TEST_F(SignWindowTest, AVideoAnsweredAfterTodayWasSignedPaysNothing) {
  SignWindow* window = OpenSign();
  Tap(Button(window, "btnADAD"));
  Tap(Button(window, "btnSign"));  // signed while the video plays
  // Drops the ordinary grant just made; anything noted from here on would come from the late
  // video.
  sent.clear();
  AnswerVideo(true);
  EXPECT_TRUE(Grants().empty());
  EXPECT_EQ(List(), "3,0,0,0,0,0,0");
}

TEST_F(SignWindowTest, SigningTwiceOnOneDayIsRefused) {
  Tap(Button(OpenSign(), "btnSign"));
  Settle();
  CloseTop();
  SignWindow* window = OpenSign();
  sent.clear();
  Tap(Button(window, "btnSign"));
  // The home screen shows the alert; its button closes it.
  Settle();
  // Alerts have a window stack of their own, so the calendar stays on top of the main one.
  ASSERT_NE(scene().Windows("alert")->top(), nullptr);
  Tap(scene().Windows("alert")->top()->gameObject().Find("comBtns/btnSure"));
  Settle();
  Tap(Button(window, "btnADAD"));
  // The plain and the doubling button give the same alert, one each.
  EXPECT_EQ(alerts, (std::vector<std::string>(2, "提示|今日已签到|确定|none")));
  // The doubling button is refused before a video is requested, so the player does not watch one
  // for nothing.
  EXPECT_EQ(VideosAsked(), 0);
  EXPECT_TRUE(Grants().empty());
  EXPECT_EQ(List(), "3,0,0,0,0,0,0");
  EXPECT_EQ(Windows().back(), "sign");
}

TEST_F(SignWindowTest, ASevenDayCycleEndsAndANewOneStarts) {
  // Six days signed one after another; the seventh start offers day seven.
  for (int d = 0; d < 7; ++d) {
    // The first pass restarts at the time the fixture began with, so day `d` of the loop is tile
    // `d`.
    Restart(kStart + d * kDay);
    SignWindow* window = OpenSign();
    EXPECT_EQ(window->lisItem()[static_cast<std::size_t>(d)]->stat(), 1) << d;
    sent.clear();
    Tap(Button(window, "btnSign"));
    EXPECT_EQ(Grants(), kWeek[static_cast<std::size_t>(d)]) << d;
  }
  EXPECT_EQ(List(), "3,3,3,3,3,3,3");
  // The week is over: the next start begins a cycle on its own day.
  Restart(kStart + 9 * kDay);
  SignWindow* window = OpenSign();
  // Day 9 is beyond the seven tiles. Counting on in weeks would make it the third day of a second
  // week; instead the day of this start becomes the first.
  EXPECT_EQ(States(window), (std::vector<int>{1, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(store().GetInt("glint_box_sign_sign"), kFirstDay + 9);
  Tap(Button(window, "btnSign"));
  EXPECT_EQ(List(), "3,0,0,0,0,0,0");
}

TEST_F(SignWindowTest, AClockSetBackBeforeTheCycleOffersItsFirstDay) {
  Restart(kStart + 9 * kDay);
  Tap(Button(OpenSign(), "btnSign"));
  Restart(kStart + 5 * kDay);  // before the day that cycle began
  // The cycle signed above began on day 9. Day 5 lies before it, so a new cycle begins there, and
  // day 9 becomes its index 9 - 5 = 4.
  SignWindow* window = OpenSign();
  // The new cycle's fifth day is the date signed before the clock went back: it stays signed.
  EXPECT_EQ(States(window), (std::vector<int>{1, 0, 0, 0, 3, 0, 0}));
  Tap(Button(window, "btnSign"));
  EXPECT_EQ(List(), "3,0,0,0,3,0,0");
  // Forward again to that date: nothing to sign twice.
  Restart(kStart + 9 * kDay);
  sent.clear();
  window = OpenSign();
  // Today is index 4 again, which was carried over as signed.
  EXPECT_TRUE(window->isSign());
  Tap(Button(window, "btnSign"));
  EXPECT_TRUE(Grants().empty());
  EXPECT_EQ(alerts.size(), 1u) << "today is signed already";
}

TEST_F(SignWindowTest, ARewardTheGameDoesNotKnowIsLoggedAndNotShown) {
  engine::LogCapture log;
  // The tile is built by itself because the template's rewards are all valid. [7, 1] has an
  // unknown kind, [2, 1.5] a known kind with a count that is not whole, and [3, 2] is good.
  engine::GameObject* tile = scene().Build(R"({"name": "day", "rectTransform": {"sizeDelta": [152, 184]},
    "components": [{"type": "SignWindowItem", "fields": {"_lisTool": [[7, 1], [2, 1.5], [3, 2]], "_days": 4}}],
    "children": [{"name": "tool0", "children": [{"name": "txtNums", "components": [{"type": "Text"}]}]},
                 {"name": "tool1"}, {"name": "tool2", "children": [{"name": "txtNums", "components": [{"type": "Text"}]}]}]})");
  ASSERT_NE(tile, nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::kError, "sign-in day 4: reward 0"), 1);
  EXPECT_EQ(log.Count(engine::LogLevel::kError, "sign-in day 4: reward 1"), 1);
  // A refused reward hides its own slot; the good one keeps slot 2 and does not move up.
  EXPECT_FALSE(tile->FindChild("tool0")->activeSelf());
  EXPECT_FALSE(tile->FindChild("tool1")->activeSelf());
  EXPECT_TRUE(tile->FindChild("tool2")->activeSelf());
  EXPECT_EQ(tile->Find("tool2/txtNums")->GetComponent<engine::Text>()->text(), "x2");
}

}  // namespace
