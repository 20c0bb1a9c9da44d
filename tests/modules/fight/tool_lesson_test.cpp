/*
 * Plays fight levels through the tool bar fixture and checks the panel that introduces a tool:
 * when it opens, what it says, what closes it and that it does not come back. A test starts a
 * level, lets game time run, then asks ToolLessonView::Find for the panel and expects null when
 * none is open. The same view also shows short notes after a tool was used, and teaching() tells
 * the two apart. The last test leaves the fight out and checks how the saved set of lessons is
 * read and written.
 */
#include <gtest/gtest.h>

#include "config/lang/qo_lang.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "gamedata/db.h"
#include "gamedata/db_lesson.h"
#include "gamedata/saves.h"
#include "modules/fight/fight_ui_view.h"
#include "modules/fight/tool_bar_fixture.h"
#include "modules/fight/tool_lesson_view.h"
#include "support/temp_folder.h"

namespace {

using glint_test::ToolBarTest;
using modules::fight::FightUIView;
using modules::fight::ToolLessonView;

class ToolLessonTest : public ToolBarTest {
 public:
  // Gives an empty string when no panel is open or the child is missing, so a comparison fails
  // instead of crashing.
  std::string Line() const {
    ToolLessonView* lesson = ToolLessonView::Find();
    engine::GameObject* line = lesson != nullptr ? lesson->gameObject().Find("conTips/txtTips") : nullptr;
    return line != nullptr ? line->GetComponent<engine::Text>()->text() : "";
  }
  // Taps elements until one reaches the bar (the first may lie under others).
  void TapOne() {
    const int before = InBar();
    for (Element* element : Live()) {
      TapElement(*element);
      if (InBar() > before) return;
    }
    // FAIL leaves only this helper; the calling test runs on with the failure recorded.
    FAIL() << "no element could be tapped into the bar";
  }
  bool Teaching(int UUID) const {
    ToolLessonView* lesson = ToolLessonView::Find();
    return lesson != nullptr && lesson->teaching() && lesson->UUID() == UUID;
  }
};

TEST_F(ToolLessonTest, TheHintIsTaughtOnceOnTheSecondLevelAndATryEndsIt) {
  Start(2);
  Seconds(1.5f);
  ASSERT_TRUE(Teaching(1));
  EXPECT_EQ(Line(), qoro::lang::QoLang::Get("LessonTool1"));
  EXPECT_TRUE(gamedata::DB::lesson->Taught(1)) << "saved the moment it opens";
  EXPECT_FALSE(hud->timeStat() & FightUIView::STOP) << "the lesson stops no clock";
  // Dimmed above and beside the hole round the tool, which sits near the bottom.
  for (const char* mask : {"imgT", "imgL", "imgR"}) {
    engine::GameObject* part = ToolLessonView::Find()->gameObject().Find(mask);
    ASSERT_NE(part, nullptr) << mask;
    EXPECT_TRUE(part->activeInHierarchy()) << mask;
    // Corners 0 and 2 lie opposite each other, so their differences are the width and height of
    // the mask.
    const auto corners = part->rectTransform()->GetWorldCorners();
    EXPECT_GT((corners[2].x - corners[0].x) * (corners[2].y - corners[0].y), 100.0f)
        << mask << " covers something";
  }

  PressTool(1);  // the hole lets the tap through to the tool
  EXPECT_EQ(Stock(1), 2);
  scene.driver.Advance(1);
  EXPECT_EQ(ToolLessonView::Find(), nullptr);

  hud->Show();  // the level again
  Seconds(3);
  EXPECT_EQ(ToolLessonView::Find(), nullptr) << "shown once";
}

TEST_F(ToolLessonTest, TheTakeBackWaitsForSomethingInTheBarAndPlayingOnEndsIt) {
  Start(5);
  Seconds(3);
  EXPECT_EQ(ToolLessonView::Find(), nullptr) << "nothing to take back yet";
  TapOne();
  Seconds(1.5f);
  ASSERT_TRUE(Teaching(2));
  EXPECT_EQ(Line(), qoro::lang::QoLang::Get("LessonTool2"));
  TapOne();  // plays on instead
  scene.driver.Advance(2);
  EXPECT_EQ(ToolLessonView::Find(), nullptr);
  // The stock is untouched: the lesson ended through play, not through use of the tool.
  EXPECT_EQ(Stock(2), 3);
}

struct LessonCase {
  int level;
  int taught;  // the tool taught there, 0 for none
};

// The base is already a gtest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class LessonLevelTest : public ToolLessonTest, public ::testing::WithParamInterface<LessonCase> {};

TEST_P(LessonLevelTest, OnlyAnUnlockLevelHasALessonAndOneLeftAloneEndsByItself) {
  Start(GetParam().level);
  Seconds(1.5f);
  if (GetParam().taught == 0) {
    EXPECT_EQ(ToolLessonView::Find(), nullptr);
    return;
  }
  EXPECT_TRUE(Teaching(GetParam().taught));
  Seconds(ToolLessonView::LESSON_SECONDS + 1);
  EXPECT_EQ(ToolLessonView::Find(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Levels, LessonLevelTest,
                         ::testing::Values(LessonCase{1, 0}, LessonCase{10, 3}, LessonCase{12, 0},
                                           LessonCase{15, 4}));

TEST_F(ToolLessonTest, TheShuffleAndTheFreezeSayWhatTheyDidTheFirstTimeOnly) {
  // Bits 1 to 4 are set, one for each tool number. Without this, level 15 would open the lesson
  // for tool 4 and hide what the note does.
  engine::KeyValueStore::Current().SetInt(gamedata::DBLesson::_saveKeys_Lessons, 0b11110);  // all taught
  Start(15);
  Seconds(1);
  PressTool(4);
  ToolLessonView* note = ToolLessonView::Find();
  ASSERT_NE(note, nullptr);
  EXPECT_FALSE(note->teaching());
  EXPECT_EQ(Line(), qoro::lang::QoLang::Get("NoteTool4"));
  Seconds(ToolLessonView::NOTE_SECONDS + 0.5f);
  EXPECT_EQ(ToolLessonView::Find(), nullptr);
  Seconds(10);  // the cool-down
  PressTool(4);
  // Two uses out of three: the second press worked, so the missing note is not due to a refused
  // tap.
  EXPECT_EQ(Stock(4), 1);
  EXPECT_EQ(ToolLessonView::Find(), nullptr);
}

TEST(DBLesson, ADamagedSetIsReportedAndEveryLessonShowsAgain) {
  glint_test::TempFolder data;
  engine::RuntimeOptions options;
  options.data_dir = data.path().string();
  engine::HeadlessDriver driver(options);
  gamedata::Saves(driver.runtime()).SetInt(gamedata::DBLesson::_saveKeys_Lessons, -3);
  // The capture has to exist before DBLesson is built, because the constructor reads the saved set
  // and reports the damage.
  engine::LogCapture log;
  gamedata::DBLesson lessons(driver.runtime());
  EXPECT_EQ(log.Count(engine::LogLevel::kError, gamedata::DBLesson::_saveKeys_Lessons), 1);
  EXPECT_FALSE(lessons.Taught(1));
  lessons.SetTaught(3);
  lessons.SetNoted(3);
  // A new DBLesson reads the store again, which proves the marks were saved and not just held in
  // memory.
  EXPECT_TRUE(gamedata::DBLesson(driver.runtime()).Taught(3));
  EXPECT_TRUE(gamedata::DBLesson(driver.runtime()).Noted(3));
  // The binary form of -3 ends in 11101, with bit 4 set, so an untaught tool 4 shows that the
  // damaged value was dropped before 3 was added.
  EXPECT_FALSE(gamedata::DBLesson(driver.runtime()).Taught(4));
}

}  // namespace
