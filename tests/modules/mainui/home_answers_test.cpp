// Home answers every tap and follows the saved values: the star box and the level chest say
// how far off they are, and stars credited while home is up show at once.
#include <gtest/gtest.h>

#include "compui/qo_arts.h"
#include "compui/qo_notice.h"
#include "compui/qo_prog.h"
#include "config/lang/qo_lang.h"
#include "engine/ui/text.h"
#include "modules/mainui/home_scene.h"
#include "modules/mainui/main_view.h"
#include "modules/mainui/power_window.h"

namespace {

using gamedata::DB;
using mvc::Notf;
using qoro::compui::QoNotice;

// An empty string stands for no notice on screen, so a tap that went unanswered fails the
// comparison.
std::string Notice(glint_test::HomeScene& home) {
  const QoNotice* notice = QoNotice::Current(home.scene->driver.runtime());
  return notice != nullptr ? notice->text() : "";
}

TEST(HomeAnswers, TheStarBoxShowsItsProgressAndSaysHowManyStarsAreMissing) {
  glint_test::HomeScene home;
  modules::mainui::MainView& view = home.view();
  // The values are chosen to meet the price exactly: 14 stars leave 1000 - 14 = 986 missing, and
  // adding those 986 below makes the box ready.
  DB::star->StarChange(14);
  home.scene->Send(Notf::SHOW_MODULE, "MainUI", true);
  EXPECT_EQ(view._prgStar->TextField()->text(), "14/1000") << "no call to open at 14 of 1000";
  home.Tap("starBox/btnStar");
  EXPECT_EQ(Notice(home), "再收集986颗星星就能开启星星宝箱");
  // The refused tap took no stars.
  EXPECT_EQ(DB::star->Star(), 14);

  DB::star->StarChange(986);
  EXPECT_EQ(view._prgStar->TextField()->text(), "点击开启") << "followed at once, without a new Show";
  EXPECT_EQ(view.starsShown(), 1000);
}

TEST(HomeAnswers, StarsCreditedOverHomeShowAtOnceAndTheChestSaysHowFarItIs) {
  glint_test::HomeScene home;
  modules::mainui::MainView& view = home.view();
  home.scene->Send(Notf::SHOW_MODULE, "MainUI", true);
  EXPECT_EQ(view.starsShown(), 0);
  DB::star->StarChange(29);
  EXPECT_EQ(view.starsShown(), 29);
  EXPECT_EQ(view.powerShown(), DB::time->GetPower());

  home.Tap("bottom/chest");
  EXPECT_EQ(Notice(home), "再通过5关就能开启关卡宝箱") << "level 1: five levels to the first chest";
  // The second tap comes one second into the first notice. At kSeconds - 0.1 after it the first
  // would have run out 0.9 seconds ago, so a notice still there belongs to the second tap. Another
  // 0.2 seconds pass its end too.
  home.scene->driver.AdvanceSeconds(1);
  home.Tap("bottom/chest");
  home.scene->driver.AdvanceSeconds(QoNotice::kSeconds - 0.1f);
  EXPECT_NE(QoNotice::Current(home.scene->driver.runtime()), nullptr) << "a second tap shows the notice anew";
  home.scene->driver.AdvanceSeconds(0.2f);
  EXPECT_EQ(QoNotice::Current(home.scene->driver.runtime()), nullptr);
}

TEST(HomeAnswers, ThePowerOfferSaysPowerIsShortOnlyWhenItIs) {
  struct Case {
    int power;
    const char* key;
  };
  // Each power gets a home and a save folder of its own, so the first case leaves nothing behind
  // for the second.
  for (const Case c : {Case{5, "TextPowerFull"}, Case{2, "TextPower"}}) {
    glint_test::HomeScene home;
    // ChangePower takes a difference: from 5 points the second case adds 2 - 5 = -3.
    DB::time->ChangePower(c.power - DB::time->GetPower());
    home.scene->Send(Notf::SHOW_MODULE, "MainUI", true);
    home.Tap("tops/btnHert");
    home.Settle();
    auto* offer = home.Top<modules::mainui::PowerWindow>();
    ASSERT_NE(offer, nullptr) << c.power;
    EXPECT_EQ(offer->gameObject().Find("desc")->GetComponent<engine::Text>()->text(),
              qoro::lang::QoLang::Get(c.key))
        << c.power;
  }
}

}  // namespace
