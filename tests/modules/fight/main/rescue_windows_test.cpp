/*
 * Opens the windows that offer a rescue in return for a video and checks what they report when it
 * is watched, skipped or refused. A table test takes the overflow, time-over and peddle windows
 * through the same steps: pick the scripted host, open, tap the video button, await the answer,
 * decline if it was skipped, then compare notifications, analytics and power. Two further tests
 * cover input the overflow window must ignore and the aid window's grant. The looping tests clear
 * the shared sent list before each window opens, so it holds one window's notifications in order.
 */
#include <gtest/gtest.h>

#include "modules/fight/main/aid_window.h"
#include "modules/fight/main/overflow_window.h"
#include "modules/fight/main/peddle_window.h"
#include "modules/fight/main/time_over_window.h"
#include "modules/fight/main/window_fixture.h"

namespace {

using gamedata::DB;
using glint_test::WindowTest;
using namespace modules::fight::main;

using RescueWindowTest = WindowTest;

// Each rescue answered by a watched video, a skipped one, and a refusal.
TEST_F(RescueWindowTest, AWatchedVideoRescuesOnceAndAnythingElseDeclines) {
  enum Way { kWatch, kSkipThenDecline };
  struct Case {
    const char* path;
    const char* video;
    const char* decline;  // a button, or "back" for the back key
    Way way;
    // Everything sent from opening to the last check, in order, so the peddle window's
    // FIGHT_PEDDLE_SHOW, sent on opening, comes first.
    std::vector<std::string> sent;
    std::vector<std::string> analytics;
  };
  const Case cases[] = {
      {OverflowWindow::PATH,
       "btnGoon",
       "btnSure",
       kWatch,
       {"FIGHT_OVERFLOW_RELIVE"},
       {"mangejixu1 key value"}},
      {OverflowWindow::PATH,
       "btnGoon",
       "btnSure",
       kSkipThenDecline,
       {"FIGHT_OVER_OVERFLOW", "FIGHT_REDO"},
       {}},
      {TimeOverWindow::PATH, "btnADAD", "back", kWatch, {"TIME_OVER_Y"}, {"yxyc1 key value"}},
      {TimeOverWindow::PATH, "btnADAD", "back", kSkipThenDecline, {"TIME_OVER_N"}, {}},
      {TimeOverWindow::PATH, "btnADAD", "btnHide", kSkipThenDecline, {"TIME_OVER_N"}, {}},
      {PeddleWindow::PATH,
       "btnSure",
       "btnHide",
       kWatch,
       {"FIGHT_PEDDLE_SHOW", "FIGHT_PEDDLE_Y"},
       {"czyh1 key value"}},
      {PeddleWindow::PATH,
       "btnSure",
       "btnHide",
       kSkipThenDecline,
       {"FIGHT_PEDDLE_SHOW", "FIGHT_PEDDLE_N"},
       {}},
  };
  // The play module's answer to a declined overflow, as far as these windows are concerned.
  scene.game->RegNotf(mvc::Notf::FIGHT_OVERFLOW_N, [this] { scene.game->Send(mvc::Notf::FIGHT_REDO); });
  for (const Case& c : cases) {
    UseHost(c.way == kWatch ? Mode::kWatch : Mode::kSkip);
    sent.clear();
    // Open needs the window type at compile time while the table holds a path, so the path picks
    // the instantiation. string_view compares characters, not pointers; a path matching none
    // leaves wind null and the assertion ends the test.
    qoro::compui::QoWind* wind = nullptr;
    if (std::string_view(c.path) == OverflowWindow::PATH) wind = Open<OverflowWindow>(c.path);
    if (std::string_view(c.path) == TimeOverWindow::PATH) wind = Open<TimeOverWindow>(c.path);
    if (std::string_view(c.path) == PeddleWindow::PATH) wind = Open<PeddleWindow>(c.path);
    ASSERT_NE(wind, nullptr);
    engine::GameObject* root = &wind->gameObject();
    // Baselines are read with the window already open, so only the effects of the video and the
    // refusal count.
    const int power = DB::time->GetPower();
    const std::size_t events = Analytics().size();
    Tap(c.video, root);
    AwaitVideo();
    if (c.way == kSkipThenDecline) {
      EXPECT_TRUE(IsOpen(wind)) << c.path << ": a skipped video changes nothing";
      if (std::string_view(c.decline) == "back") {
        Back();
      } else {
        Tap(c.decline, root);
      }
      scene.driver.AdvanceSeconds(0.3f);
    }
    EXPECT_EQ(sent, c.sent) << c.path << " " << c.way;
    std::vector<std::string> now = Analytics();
    // Events of earlier cases may still be in the list, so only the tail past the baseline is
    // compared.
    EXPECT_EQ(std::vector<std::string>(now.begin() + static_cast<long>(events), now.end()), c.analytics)
        << c.path << " " << c.way;
    // Only the declined overflow ends in FIGHT_REDO, through the handler registered above, and it
    // costs one power; the other six cases expect a difference of 0.
    EXPECT_EQ(DB::time->GetPower() - power, c.sent.back() == "FIGHT_REDO" ? -1 : 0) << c.path;
    EXPECT_TRUE(scene.Windows()->windows().empty()) << c.path;
    // sent is not cleared before this wait, so a late second notification would lengthen it and
    // fail the comparison.
    scene.driver.AdvanceSeconds(2);
    EXPECT_EQ(sent, c.sent) << c.path << ": one outcome only";
  }
}

TEST_F(RescueWindowTest, TheOverflowWindowIgnoresTheBackKeyAndTheMask) {
  OverflowWindow* wind = Open<OverflowWindow>(OverflowWindow::PATH);
  EXPECT_EQ(Sent("7"), 1) << "an interstitial opens with it";
  Back();
  scene.TapScreen(0.5f, 0.03f);
  scene.driver.AdvanceSeconds(0.3f);
  EXPECT_TRUE(IsOpen(wind));
  EXPECT_TRUE(sent.empty());
}

TEST_F(RescueWindowTest, TheAidWindowGivesTheToolOnlyForAWatchedVideoAndAlwaysResumes) {
  for (Mode mode : {Mode::kSkip, Mode::kWatch}) {
    UseHost(mode);
    sent.clear();
    int used = 0;
    const int before = DB::tool->Get(3);
    // The callback plays the part of using the tool. After a watched video the stock is before + 1
    // - 1, after a skip it is untouched, so the stock reads the same in both modes and used tells
    // them apart. used is captured by reference, so the window must be finished with the callback
    // within this iteration.
    AidWindow* wind = Open<AidWindow>(AidWindow::PATH, 3, qoro::Delegate<void()>([&] {
                                        ++used;
                                        DB::tool->Change(3, -1);
                                      }));
    Tap("btnSure", &wind->gameObject());
    AwaitVideo();
    if (mode == Mode::kSkip) {
      EXPECT_TRUE(IsOpen(wind));
      Tap("btnHide", &wind->gameObject());
      scene.driver.AdvanceSeconds(0.3f);
    }
    const bool watched = mode == Mode::kWatch;
    EXPECT_EQ(used, watched ? 1 : 0);
    EXPECT_EQ(DB::tool->Get(3), before) << "given and used at once";
    EXPECT_EQ(sent, (std::vector<std::string>{"FIGHT_PEDDLE_SHOW", "FIGHT_HIDE_PAUSE"}));
    EXPECT_TRUE(Analytics().empty());
  }
}

}  // namespace
