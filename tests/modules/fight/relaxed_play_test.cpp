/*
 * Checks relaxed play, in which a level runs without a clock and its win pays a fixed bonus. The
 * setting is followed from the saves into the HUD, through a change made in mid-level, and into
 * the tool bar, where the freeze is locked. A level takes the choice when it is shown, so the
 * tests save it before Start or show the level again.
 */
#include <gtest/gtest.h>

#include <string>

#include "config/lang/qo_lang.h"
#include "engine/core/game_object.h"
#include "gamedata/db.h"
#include "gamedata/db_sets.h"
#include "gamedata/saves.h"
#include "modules/fight/fight_ui_view.h"
#include "modules/fight/hud_fixture.h"
#include "modules/fight/tool_bar_fixture.h"
#include "support/temp_folder.h"

namespace {

using glint_test::HudTest;
using glint_test::ToolBarTest;
using modules::fight::FightUIView;

constexpr int kLevel10 = 4;  // one kind, 10 s on the clock when timed

class RelaxedHudTest : public HudTest {
 public:
  RelaxedHudTest() { saved = {{gamedata::DBSets::_saveKeys_SetRelax, 1}}; }
};

TEST_F(RelaxedHudTest, ALevelHasNoClockNoTimeOverAndAFixedBonusAtTheWin) {
  FightUIView& view = Start(kLevel10);
  EXPECT_TRUE(view.relaxed());
  EXPECT_EQ(Time(), qoro::lang::QoLang::Get("FightRelax"));
  Seconds(40);  // four times the level's clock
  EXPECT_EQ(Count("SHOW_TIME_OVER"), 0);
  EXPECT_EQ(Time(), qoro::lang::QoLang::Get("FightRelax"));
  EXPECT_FALSE(view.timeStat() & FightUIView::STOP);

  Win();
  Seconds(3);
  // No time is credited at the win, so the stars below come from the match and the fixed bonus
  // alone.
  EXPECT_EQ(view.timeWins(), 0);
  // One match worth one star, and the fixed bonus in place of the clock's.
  EXPECT_EQ(Count("result " + std::to_string(1 + FightUIView::RELAX_BONUS)), 1);
  EXPECT_EQ(Stars(), std::to_string(1 + FightUIView::RELAX_BONUS));
}

TEST_F(HudTest, TheRelaxedChoiceTakesEffectAtTheNextLevelAndIsSaved) {
  FightUIView& view = Start(kLevel10);
  EXPECT_FALSE(view.relaxed());
  gamedata::DB::sets->SetRelax(1);
  // One second past the level's 10 s clock, which still runs although the setting has just
  // changed.
  Seconds(11);
  EXPECT_EQ(Count("SHOW_TIME_OVER"), 1) << "the level on show keeps its clock";
  gamedata::DB::Init(driver->runtime());
  EXPECT_TRUE(gamedata::DB::sets->relax()) << "read back from the saves";
  // Showing the level again is what makes the view pick up the new choice.
  view.Clear();
  view.Show();
  EXPECT_TRUE(view.relaxed());
}

TEST(DBSets, TheRunsRelaxedPlayIsNotSavedAndStrayValuesReadAsOff) {
  glint_test::TempFolder data;
  engine::RuntimeOptions options;
  options.data_dir = data.path().string();
  engine::HeadlessDriver driver(options);
  // Written before DBSets is made, as the constructor is where the saves are read; 7 must not
  // count as on.
  gamedata::Saves(driver.runtime()).SetInt(gamedata::DBSets::_saveKeys_SetCalm, 7);
  gamedata::DBSets sets(driver.runtime());
  EXPECT_FALSE(sets.relax());
  EXPECT_FALSE(sets.calm()) << "only 1 means on";
  sets.RelaxForRun();
  EXPECT_TRUE(sets.relax());
  // A second DBSets built on the same store sees only what was saved, so it shows that RelaxForRun
  // changed just the first object.
  EXPECT_FALSE(gamedata::DBSets(driver.runtime()).relax()) << "the run's choice left the saved one alone";
  sets.SetCalm(1);
  EXPECT_TRUE(gamedata::DBSets(driver.runtime()).calm());
}

class RelaxedToolTest : public ToolBarTest {};

TEST_F(RelaxedToolTest, TheFreezeSaysItHasNothingToStopAndCannotBeSpent) {
  // Must precede Start, which loads the saved data again; the fixture's constructor has already
  // loaded it once without this setting.
  engine::KeyValueStore::Current().SetInt(gamedata::DBSets::_saveKeys_SetRelax, 1);
  Start(12);
  EXPECT_TRUE(Shown(3, "imgLock"));
  EXPECT_FALSE(Shown(3, "imgIcon"));
  EXPECT_EQ(Label(3, "txtLock"), qoro::lang::QoLang::Get("FightToolRelax"));
  PressTool(3);
  EXPECT_EQ(Stock(3), 3);
  EXPECT_FALSE(hud->timeStat() & FightUIView::SNOW);
  EXPECT_TRUE(Shown(2, "imgIcon")) << "the other tools are as timed play has them";
}

}  // namespace
