/*
 * Opens the pause window in the window fixture and checks what each way out sends, costs and
 * reports, and how its two switches relate to the saved settings. Each test opens the window, acts
 * on it by taps or the back key, then compares the recorded notifications and the saved data.
 */
#include "modules/fight/main/pause_window.h"

#include <gtest/gtest.h>

#include "compui/qo_tabs.h"
#include "modules/fight/main/window_fixture.h"

namespace {

using gamedata::DB;
using glint_test::WindowTest;
using modules::fight::main::PauseWindow;

using PauseWindowTest = WindowTest;

TEST_F(PauseWindowTest, EachButtonLeavesOneWayWithItsPowerAndAnalytics) {
  struct Case {
    const char* button;
    std::vector<std::string> sent;
    // Power expected after a start from 5; the check uses only its difference from 5.
    int power;
    std::vector<std::string> analytics;
    int interstitials;
  };
  const Case cases[] = {
      {"btnGoon", {"FIGHT_HIDE_PAUSE"}, 5, {}, 0},
      {"btnRedo", {"FIGHT_REDO"}, 4, {"shuaxin1 key value"}, 1},
      {"btnHome", {"FIGHT_BACK_HOME"}, 4, {"fanhui1 key value"}, 1},
  };
  for (const Case& c : cases) {
    PauseWindow* wind = Open<PauseWindow>(PauseWindow::PATH);
    const int power = DB::time->GetPower();
    // Power, interstitials and analytics carry over from case to case, so each is measured against
    // its value before the tap.
    const int inserts = Sent("7");
    const std::size_t events = Analytics().size();
    // Drops whatever came before the tap, so the comparison sees the button's notifications alone.
    sent.clear();
    Tap(c.button, &wind->gameObject());
    scene.driver.AdvanceSeconds(0.3f);
    EXPECT_EQ(sent, c.sent) << c.button;
    // Home expects 4 - 5 = -1, which holds even though the restart before it has already taken one
    // power.
    EXPECT_EQ(DB::time->GetPower() - power, c.power - 5) << c.button;
    std::vector<std::string> now = Analytics();
    EXPECT_EQ(std::vector<std::string>(now.begin() + static_cast<long>(events), now.end()), c.analytics)
        << c.button;
    EXPECT_EQ(Sent("7") - inserts, c.interstitials) << c.button;
    EXPECT_TRUE(scene.Windows()->windows().empty()) << c.button;
  }
}

TEST_F(PauseWindowTest, TheBackKeyResumesTheLevelAndTheMaskDoesNothing) {
  PauseWindow* wind = Open<PauseWindow>(PauseWindow::PATH);
  scene.TapScreen(0.5f, 0.03f);
  scene.driver.AdvanceSeconds(0.3f);
  EXPECT_TRUE(IsOpen(wind)) << "a stray tap beside the window keeps the pause";
  EXPECT_TRUE(sent.empty());

  Back();
  scene.driver.AdvanceSeconds(0.3f);
  EXPECT_EQ(sent, std::vector<std::string>{"FIGHT_HIDE_PAUSE"}) << "the clock runs again, once";
  EXPECT_EQ(DB::time->GetPower(), 5);
}

TEST_F(PauseWindowTest, SwitchesShowTheSavedSettingsAndChangeThemOnlyWhenTapped) {
  // Saved before the window opens, so the two switches must start in opposite states.
  DB::sets->SetSound(0);
  int volumes = 0;
  scene.game->RegNotf(mvc::Notf::SET_MUSIC_VOLUME, [&](int) { ++volumes; });
  PauseWindow* wind = Open<PauseWindow>(PauseWindow::PATH);
  auto* sound = wind->gameObject().Find("rowSoun/tabSoun")->GetComponent<qoro::compui::QoTabs>();
  auto* vibra = wind->gameObject().Find("rowVibr/tabVibr")->GetComponent<qoro::compui::QoTabs>();
  EXPECT_FALSE(sound->selected());
  EXPECT_TRUE(vibra->selected());
  EXPECT_EQ(volumes, 0) << "opening sends no volume";

  Tap(sound);
  Tap(vibra);
  EXPECT_TRUE(DB::sets->sound());
  EXPECT_FALSE(DB::sets->vibra());
  EXPECT_EQ(volumes, 1);
}

}  // namespace
