/*
 * Plays the four tools of the level's tool bar and checks what a press does to the stock, the
 * badge, the cool-down cover and the field. Start comes first in each test: it saves the level and
 * the stocks, shows the play module and sets hud and fight; the test then presses tools by id and
 * advances simulated time. The stock in gamedata::DB tells whether a press was spent, and imgCool
 * whether the tool is cooling. Videos are answered by the scripted host in the mode set before the
 * badge is pressed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/lang/qo_lang.h"
#include "modules/fight/tool_bar_fixture.h"
#include "modules/fight/tool_table.h"

namespace glint_test {
namespace {

using modules::fight::FightUIView;

class ToolTest : public ToolBarTest {
 protected:
  // One element tapped into the bar and landed.
  void OneInBar() {
    // An ASSERT that fails here leaves only this helper; the calling test records the failure and
    // runs on.
    std::vector<Element*> live = Live();
    ASSERT_FALSE(live.empty());
    TapElement(*live.front());
    Seconds(1);
    ASSERT_EQ(InBar(), 1);
  }
  int Voices(const std::string& voice) const {
    int n = 0;
    for (const auto& line : voices) n += line == voice ? 1 : 0;
    return n;
  }
  // Hears only the voices sent after this call, so calling it after Start keeps start-up voices
  // out of the counts.
  void RecordVoices() {
    scene.game->RegNotf(mvc::Notf::PLAY_VOICE,
                        qoro::Handler([this](std::string voice) { voices.push_back(voice); }));
  }
  std::vector<std::string> voices;
};

// What each tool does to the level, checked right after a press that worked.
struct Effect {
  int id;
  const char* name;
  // Full cool-down in seconds. The test samples the cover 3 s after the press, so this must be
  // more than 3.
  float cool;
};

class ToolUseTest : public ToolTest, public ::testing::WithParamInterface<Effect> {};

TEST_P(ToolUseTest, WorksSpendsOneAndCoolsDownBeforeItWorksAgain) {
  const Effect tool = GetParam();
  // Tool 4 opens at level 15, so this is the first level where all four can be pressed.
  Start(15);
  RecordVoices();
  if (tool.id == 2) OneInBar();
  // Counted after OneInBar, so for tool 2 the element in the bar is already missing here and
  // taking it back gives live + 1.
  const int live = static_cast<int>(Live().size());
  PressTool(tool.id);
  EXPECT_EQ(Stock(tool.id), 2);
  EXPECT_EQ(Label(tool.id, "txtNums"), "2");
  switch (tool.id) {
    case 1:
      EXPECT_TRUE(hud->noComb);
      EXPECT_EQ(Voices("help"), 1);
      Seconds(1.5f);
      EXPECT_EQ(static_cast<int>(Live().size()), live - 3) << "one kind tapped whole";
      break;
    case 2:
      Seconds(1.5f);
      EXPECT_EQ(InBar(), 0);
      EXPECT_EQ(static_cast<int>(Live().size()), live + 1);
      break;
    case 3:
      EXPECT_TRUE(hud->timeStat() & FightUIView::SNOW);
      break;
    case 4:
      EXPECT_EQ(Voices("reorder"), 1);
      break;
  }
  EXPECT_TRUE(Shown(tool.id, "imgCool"));
  // Tools 1 and 2 have already waited 1.5 s in the switch, so every tool stands at 3 s here: a 10
  // s cool-down leaves 0.7 of the cover, the 20 s one 0.85.
  Seconds(tool.id <= 2 ? 1.5f : 3);
  EXPECT_NEAR(Cover(tool.id), (tool.cool - 3) / tool.cool, 0.02f);
  // With an empty bar the take-back would refuse anyway, and the next press would prove nothing
  // about cooling. The same element serves the last press.
  if (tool.id == 2) OneInBar();
  PressTool(tool.id);
  EXPECT_EQ(Stock(tool.id), 2) << "a second press while cooling does nothing";
  // Completes the cool-down counted from the first press; the frames advanced by the presses, and
  // one more second in OneInBar for tool 2, carry it just past the end.
  Seconds(tool.cool - 3);
  EXPECT_FALSE(Shown(tool.id, "imgCool"));
  PressTool(tool.id);
  EXPECT_EQ(Stock(tool.id), 1) << "cooled down, it works again";
}

INSTANTIATE_TEST_SUITE_P(Tools, ToolUseTest,
                         ::testing::Values(Effect{1, "hint", 10}, Effect{2, "back", 10},
                                           Effect{3, "freeze", 20}, Effect{4, "shuffle", 10}),
                         [](const ::testing::TestParamInfo<Effect>& info) {
                           // GoogleTest builds the test's name from this, so names must be unique
                           // and hold only letters, digits and underscores.
                           return std::string(info.param.name);
                         });

TEST_F(ToolTest, AToolThatCannotDoItsWorkSpendsNothing) {
  Start(15);
  PressTool(2);  // nothing in the bar to take back
  EXPECT_EQ(Stock(2), 3);
  EXPECT_FALSE(Shown(2, "imgCool"));
  std::vector<Element*> live = Live();
  // TapElement advances a single frame, so the element has left the field but not yet landed when
  // the tool is pressed.
  TapElement(*live.front());
  PressTool(2);  // still flying
  EXPECT_EQ(Stock(2), 3);
}

TEST_F(ToolTest, AUsedUpToolOpensTheAidWindowAndOnlyAWatchedVideoGivesAndUsesIt) {
  Start(15, {3, 3, 3, 1});
  PressTool(4);
  EXPECT_EQ(Stock(4), 0);
  EXPECT_EQ(Label(4, "txtNums"), "+");
  // Outlasts the 10 s cool-down, so a cover seen after the next press could only come from that
  // press.
  Seconds(10.5f);
  PressTool(4);
  EXPECT_EQ(Stock(4), 0);
  EXPECT_FALSE(Shown(4, "imgCool")) << "no stock: the press does nothing";

  // First round: the video is skipped, so nothing is given and the window stays open until btnHide
  // closes it.
  UseHost(Mode::kSkip);
  PressBadge(4);
  Seconds(0.3f);
  ASSERT_EQ(scene.Windows()->windows().size(), 1u);
  Tap("btnSure", &scene.Windows()->windows().front()->gameObject());
  AwaitVideo();
  EXPECT_EQ(Stock(4), 0);
  EXPECT_FALSE(Shown(4, "imgCool"));
  Tap("btnHide", &scene.Windows()->windows().front()->gameObject());
  Seconds(0.5f);
  // The second round takes the front window, which must be the newly opened one.
  ASSERT_TRUE(scene.Windows()->windows().empty());

  UseHost(Mode::kWatch);
  PressBadge(4);
  Seconds(0.3f);
  ASSERT_EQ(scene.Windows()->windows().size(), 1u);
  Tap("btnSure", &scene.Windows()->windows().front()->gameObject());
  AwaitVideo();
  // One given and one used leaves 0, the same stock as after the skipped video; only the cool-down
  // cover below tells the two apart.
  EXPECT_EQ(Stock(4), 0) << "given and used at once";
  EXPECT_TRUE(Shown(4, "imgCool"));
  EXPECT_EQ(Label(4, "txtNums"), "+");
}

TEST_F(ToolTest, AToolEarnedWhileCoolingStaysInTheStock) {
  // Tool 3 has a single piece, so one press empties it and starts its cool-down. The fixture's
  // default host then reports the video as watched, and the piece earned stays at 1 because the
  // tool cannot be used yet.
  Start(15, {3, 3, 1, 3});
  PressTool(3);
  ASSERT_EQ(Stock(3), 0);
  PressBadge(3);
  Seconds(0.3f);
  ASSERT_EQ(scene.Windows()->windows().size(), 1u);
  Tap("btnSure", &scene.Windows()->windows().front()->gameObject());
  AwaitVideo();
  EXPECT_EQ(Stock(3), 1);
  EXPECT_EQ(Label(3, "txtNums"), "1") << "the badge shows what was earned";
}

TEST_F(ToolTest, LockedToolsShowTheirLevelAndDoNothing) {
  Start(4);
  EXPECT_TRUE(Shown(1, "imgIcon"));
  EXPECT_FALSE(Shown(1, "imgLock"));
  for (int id : {2, 3, 4}) {
    EXPECT_TRUE(Shown(id, "imgLock")) << id;
    EXPECT_TRUE(Shown(id, "txtLock")) << id;
    EXPECT_FALSE(Shown(id, "imgIcon")) << id;
    EXPECT_FALSE(Shown(id, "imgNums")) << id;
  }
  EXPECT_EQ(Label(2, "txtLock"), qoro::lang::QoLang::Get("FightToolLevs") + "\n5");
  EXPECT_EQ(Label(4, "txtLock"), qoro::lang::QoLang::Get("FightToolLevs") + "\n15");
  PressTool(3);
  PressTool(4);
  EXPECT_EQ(Stock(3), 3);
  EXPECT_EQ(Stock(4), 3);
  EXPECT_FALSE(hud->timeStat() & FightUIView::SNOW);

  // The next level unlocks the take-back on the same HUD.
  scene.driver.runtime().Get<engine::KeyValueStore>().SetInt(gamedata::DBComm::_saveKeys_Levs, 5);
  // The level was written straight to the store, so the data must be loaded again before Show lays
  // out the tools.
  gamedata::DB::Init(scene.driver.runtime());
  hud->Show();
  scene.driver.Advance(2);
  EXPECT_TRUE(Shown(2, "imgIcon"));
  EXPECT_FALSE(Shown(2, "imgLock"));
  EXPECT_EQ(Label(2, "txtNums"), "3");
  EXPECT_TRUE(Shown(3, "imgLock"));
}

TEST_F(ToolTest, PauseStretchesTheFreezeButNotItsCoolDown) {
  Start(12);
  PressTool(3);
  ASSERT_TRUE(hud->timeStat() & FightUIView::SNOW);
  Seconds(2);
  scene.Tap(hud->gameObject().Find("tops/btnStop"));
  Seconds(5);
  ASSERT_EQ(scene.Windows()->windows().size(), 1u) << "the pause window";
  Tap("btnGoon", &scene.Windows()->windows().front()->gameObject());
  // Of the 20.2 s, about 5 were spent paused: the 20 s cool-down is over, while the freeze has run
  // for only some 15 s. The 5 s after the checks bring it past its end too.
  Seconds(13.2f);  // 20.2 s since the press
  EXPECT_FALSE(Shown(3, "imgCool")) << "the cool-down counts frame time";
  EXPECT_TRUE(hud->timeStat() & FightUIView::SNOW) << "the freeze waited through the pause";
  Seconds(5);
  EXPECT_FALSE(hud->timeStat() & FightUIView::SNOW);
}

// The HUD template's slots and the tool table name the same tool: a button in the wrong slot
// would spend one tool's stock and report another's event.
TEST_F(ToolTest, EachSlotOfTheBarCarriesTheToolItsRowNames) {
  using modules::fight::ToolTable;
  Start(15);
  for (const modules::fight::ToolRow& row : ToolTable::ROWS) {
    engine::GameObject* slot = hud->gameObject().Find(row.slot);
    ASSERT_NE(slot, nullptr) << row.slot;
    auto* tool = slot->GetComponent<modules::fight::main::ToolItem>();
    ASSERT_NE(tool, nullptr) << row.slot;
    EXPECT_EQ(tool->UUID(), row.UUID) << row.slot;
    EXPECT_EQ(tool->lockLevs(), row.lockLevs) << row.slot;
    EXPECT_EQ(tool->timeCool(), row.timeCool) << row.slot;
  }
}

TEST_F(ToolTest, EachUseReportsItsEventWithTheLevel) {
  Start(16);
  OneInBar();
  // The take-back goes first, while the landed element is still in the bar. Cool-downs are per
  // tool, so 0.2 s between different tools is enough.
  for (int id : {2, 1, 3, 4}) {
    PressTool(id);
    Seconds(0.2f);
  }
  // Compares the whole list, so an extra, missing or reordered event fails; the 16 in each ID is
  // the level passed to Start.
  EXPECT_EQ(Analytics(), (std::vector<std::string>{"dj_fanhui16 key value", "dj_tishi16 key value",
                                                   "dj_dongjie16 key value", "dj_shuaxin16 key value"}));
}

}  // namespace
}  // namespace glint_test
