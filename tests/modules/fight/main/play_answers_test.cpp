// What the player is told in play when a tap or a moment would otherwise pass without an
// answer: a locked tool, one slot left in the bar, a lost level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compui/qo_notice.h"
#include "config/lang/qo_lang.h"
#include "modules/fight/main/overflow_window.h"
#include "modules/fight/main/play_fixture.h"
#include "modules/fight/main/tool_item.h"
#include "modules/sound/music.h"

namespace {

using glint_test::PlayTest;
using modules::fight::main::OverflowWindow;
using modules::fight::main::ToolItem;
using qoro::compui::QoNotice;

class PlayAnswers : public PlayTest {
 protected:
  // Called after Start, so voices played while the game starts are not in the list and Heard
  // answers only for what came later.
  void Hear() {
    Game::Ins()->RegNotf(mvc::Notf::PLAY_VOICE,
                         qoro::Handler([this](std::string UUID) { voices.push_back(UUID); }));
  }
  bool Heard(const std::string& UUID) const {
    return std::find(voices.begin(), voices.end(), UUID) != voices.end();
  }
  // An empty string means that no notice is on screen, so a comparison with an expected text fails
  // plainly instead of reading through a null pointer.
  std::string Notice() const {
    const QoNotice* notice = QoNotice::Current(driver->runtime());
    return notice != nullptr ? notice->text() : "";
  }
  ToolItem* Tool(int UUID) const {
    for (ToolItem* tool : hud->gameObject().GetComponentsInChildren<ToolItem>(true)) {
      if (tool->UUID() == UUID) return tool;
    }
    return nullptr;
  }
  std::vector<std::string> voices;
};

TEST_F(PlayAnswers, ALockedToolSaysWhenItUnlocks) {
  Start(3);
  ToolItem* back = Tool(2);
  ASSERT_NE(back, nullptr);
  ASSERT_TRUE(back->locked());
  // The settle is 0.1 s instead of the usual 0.5 s, so the notice is read soon after the tap; the
  // wait of kSeconds below then carries the clock past its end.
  Tap(&back->gameObject(), 0.1f);
  EXPECT_EQ(Notice(), "撤回在第5关解锁");
  Seconds(QoNotice::kSeconds);
  EXPECT_EQ(QoNotice::Current(driver->runtime()), nullptr) << "the notice goes by itself";
  ToolItem* hint = Tool(1);
  ASSERT_FALSE(hint->locked());
  Tap(&hint->gameObject(), 0.1f);
  EXPECT_EQ(QoNotice::Current(driver->runtime()), nullptr) << "an unlocked tool just works";
}

TEST_F(PlayAnswers, OneSlotLeftIsHeardAndReadAndALossSaysWhatItCost) {
  Start(3);
  Hear();
  const std::vector<int> kinds = Kinds();
  // Two, two and one make five elements with no three of a kind, so nothing matches and leaves the
  // bar. The fourth kind brings it to six, and the fifth fills the seventh slot.
  Take(kinds.at(0), 2);
  Take(kinds.at(1), 2);
  Take(kinds.at(2), 1);
  Seconds(1);
  EXPECT_EQ(InBar(), 5);
  EXPECT_FALSE(Heard("warn")) << "two slots left is no warning yet";
  Take(kinds.at(3), 1);
  Seconds(1);
  EXPECT_EQ(InBar(), 6);
  EXPECT_TRUE(Heard("warn"));
  EXPECT_EQ(Notice(), qoro::lang::QoLang::Get("NoticeBarWarn"));

  Take(kinds.at(4), 1);
  Seconds(1);
  OverflowWindow* over = Top<OverflowWindow>();
  ASSERT_NE(over, nullptr);
  const int power = Power();
  Tap(over, "btnSure", 0.2f);
  EXPECT_EQ(Power(), power - 1) << "the restart is paid, as before";
  EXPECT_TRUE(Heard("lose"));
  EXPECT_EQ(Notice(), qoro::lang::QoLang::Get("NoticePowerCost"));
}

TEST_F(PlayAnswers, ThePlayMusicQuickensForTheLastTenSecondsAndAWinStopsIt) {
  Start(3);
  std::vector<std::string> music;
  // Both handlers write to one list, so its last entry tells whether a track or a stop came
  // latest.
  Game::Ins()->RegNotf(mvc::Notf::PLAY_MUSIC, qoro::Handler([&](std::string ID) { music.push_back(ID); }));
  Game::Ins()->RegNotf(mvc::Notf::STOP_MUSIC, qoro::Handler([&] { music.push_back("stop"); }));
  // The cap of 600 steps ends the loop if the clock never runs down, and the assertion after it
  // then fails instead of the test hanging.
  for (int second = 0; second < 600 && hud->numsTime() > modules::sound::Music::HURRY_SECONDS + 1; ++second)
    driver->AdvanceSeconds(1, 0.1f);
  ASSERT_EQ(hud->numsTime(), modules::sound::Music::HURRY_SECONDS + 1) << "the clock runs down";
  // An empty list is accepted because music begun before the handlers were registered is not
  // recorded.
  EXPECT_TRUE(music.empty() || music.back() != modules::sound::Music::HURRY) << "not yet";
  // One and a half seconds is enough for the clock to tick from HURRY_SECONDS + 1 down to
  // HURRY_SECONDS.
  driver->AdvanceSeconds(1.5f, 0.1f);
  ASSERT_FALSE(music.empty());
  EXPECT_EQ(music.back(), modules::sound::Music::HURRY);
  Win();
  EXPECT_EQ(music.back(), "stop") << "the fanfare plays alone";
}

}  // namespace
