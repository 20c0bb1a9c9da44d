/*
 * Runs the home screen over a fresh save folder and checks that its labels, bars and buttons
 * follow the saved data. The tests change values through DB, send SHOW_MODULE where home has to
 * redraw, tap parts by their path and then compare the view, the open windows or the messages sent
 * to the host. Windows fade in and out, so Settle comes between a tap and a look at the window it
 * opens or closes. Several tests tap twice or count exactly, to show that a payment or message
 * happens once.
 */
#include "modules/mainui/main_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compui/qo_arts.h"
#include "compui/qo_btns.h"
#include "compui/qo_prog.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/skin_animation.h"
#include "engine/ui/text.h"
#include "modules/fight/core/factory.h"
#include "modules/fight/fight.h"
#include "modules/fight/fight_hud.h"
#include "modules/fight/main/award_window.h"
#include "modules/fight/main/shop_window.h"
#include "modules/layer/layer_ui_view.h"
#include "modules/mainui/home_scene.h"
#include "modules/mainui/power_window.h"
#include "modules/mainui/sign_window.h"
#include "modules/mainui/skin_window.h"

namespace {

using gamedata::DB;
using modules::mainui::MainView;
using mvc::Notf;

class MainViewTest : public ::testing::Test {
 protected:
  // Every "SHOW_MODULE" from now on, as "name".
  std::vector<std::string>& RecordModules() {
    // A hide is noted with a "?" behind the name, so a comparison with a plain "Fight" also proves
    // that the module was shown and not hidden.
    home.scene->game->RegNotf(Notf::SHOW_MODULE, [this](std::string name, bool show) {
      modules.push_back(name + (show ? "" : "?"));
    });
    return modules;
  }
  std::string Label(const char* path) { return home.Part<engine::Text>(path)->text(); }
  // Reads the label and not the saved number, because at zero power it shows a countdown.
  std::string Power() { return home.view()._txtTime->text(); }

  glint_test::HomeScene home;
  // Shares its name with the namespace, which does no harm: before :: only namespaces and types
  // are looked up, so modules::fight still works in the tests.
  std::vector<std::string> modules;
};

TEST_F(MainViewTest, ShowsTheSavedValuesOnTheMainLayer) {
  DB::star->StarChange(1234);
  // Seven steps up from level 1 reach level 8, and (8 - 1) % 5 = 2 levels count towards the next
  // chest.
  for (int i = 1; i < 8; ++i) DB::comm->UpLevs();
  home.scene->Send(Notf::SHOW_MODULE, "MainUI", true);
  MainView& view = home.view();
  EXPECT_EQ(view.gameObject().parent(), home.scene->Layer("mains"));
  EXPECT_EQ(view._txtLevs->text(), "关卡8");
  EXPECT_EQ(view._artStar->data(), (std::vector<std::string>{"1", "2", "3", "4"}));
  EXPECT_EQ(view._prgLevs->nows(), 2.0f) << "level 8: the chest every 5 levels, 2 of 5 done";
  EXPECT_EQ(Power(), "5");
  EXPECT_EQ(view._imgSkin->texture()->path, "module/skin/bg1");
}

TEST_F(MainViewTest, StartWithPowerPlaysTheSavedLevelAndHomeComesBackUpdated) {
  DB::comm->UpLevs();
  DB::comm->UpLevs();
  RecordModules();
  home.Tap("bottom/btnGoGo");
  home.scene->driver.Advance(2);
  EXPECT_EQ(modules, std::vector<std::string>{"Fight"});
  auto* fight = dynamic_cast<modules::fight::Fight*>(home.scene->game->GetModule("Fight").Get());
  ASSERT_NE(fight, nullptr);
  EXPECT_GT(fight->factory()->GetLiveElementNums(), 0);
  // Starting the level must also have made the fight the main view of the root; a module that
  // merely exists would not be enough.
  const qoro::mvc::QoView* main = home.scene->layer->rootUI()->mainView();
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(dynamic_cast<const modules::fight::FightHud*>(main), fight->main());
  EXPECT_EQ(main->gameObject().Find("tops/levs")->GetComponent<engine::Text>()->text(), "关卡 3");
  EXPECT_EQ(DB::time->GetPower(), 5) << "starting costs nothing";

  // The level is won elsewhere; leaving it shows home with what changed.
  DB::comm->UpLevs();
  DB::star->StarChange(40);
  home.scene->Send(Notf::FIGHT_BACK_HOME);
  home.scene->driver.Advance(2);
  // The very same view returns: home was set aside during the level and not built anew.
  EXPECT_EQ(home.scene->layer->rootUI()->mainView(), &home.view());
  EXPECT_EQ(home.view()._txtLevs->text(), "关卡4");
  EXPECT_EQ(home.view()._artStar->data(), (std::vector<std::string>{"4", "0"}));
}

TEST_F(MainViewTest, StartWithoutPowerOpensThePowerOfferInstead) {
  DB::time->ChangePower(-5);
  RecordModules();
  home.Tap("bottom/btnGoGo");
  home.Settle();
  EXPECT_TRUE(modules.empty());
  ASSERT_NE(home.Top<modules::mainui::PowerWindow>(), nullptr);
  // One tap opens one offer, not a stack of them.
  EXPECT_EQ(home.scene->Windows()->windows().size(), 1u);
}

TEST_F(MainViewTest, PowerLabelCountsOrCountsDown) {
  DB::time->ChangePower(-2);
  EXPECT_EQ(Power(), "3") << "a count above 0 shows at once";

  // Power 0, 120 s into the recovery period: three minutes to the next point.
  DB::time->ChangePower(-3);
  // Set after ChangePower, so that this start time is the one that counts. With 120 seconds gone
  // and 3:00 left the period is 300 seconds. The label then runs 180 - 1 = 2:59 and 180 - 61 =
  // 1:59, and after 181 seconds the point has arrived.
  DB::time->_powerTime = DB::time->GetUTC() - 120;
  home.scene->Send(Notf::SHOW_MODULE, "MainUI", true);
  EXPECT_EQ(Power(), "3:00");
  home.scene->driver.AdvanceSeconds(1.0f);
  EXPECT_EQ(Power(), "2:59");
  home.scene->driver.AdvanceSeconds(60.0f);
  EXPECT_EQ(Power(), "1:59");
  home.scene->driver.AdvanceSeconds(120.0f);
  EXPECT_EQ(DB::time->GetPower(), 1);
  EXPECT_EQ(Power(), "1");
}

TEST_F(MainViewTest, StarBoxOpensOnlyWithEnoughStarsAndPaysOnce) {
  std::vector<int> awards;
  home.scene->game->RegNotf(Notf::SHOW_BOX_AWARD, [&](int type, std::shared_ptr<qoro::util::QoHand> call) {
    // Records the type only when no callback came along and -1 otherwise, so one comparison with
    // {2} checks both.
    awards.push_back(call == nullptr ? type : -1);
  });
  MainView& view = home.view();
  DB::star->StarChange(999);
  home.scene->Send(Notf::SHOW_MODULE, "MainUI", true);
  home.Tap("starBox/btnStar");
  EXPECT_TRUE(awards.empty());
  EXPECT_EQ(DB::star->Star(), 999);
  // The still picture and the animation take turns: the picture shows while the box is too dear,
  // the animation once it can be opened.
  EXPECT_TRUE(view._imgStar->gameObject().activeSelf());
  EXPECT_FALSE(view._aniStar->visible());

  DB::star->StarChange(1);
  home.scene->Send(Notf::SHOW_MODULE, "MainUI", true);
  EXPECT_FALSE(view._imgStar->gameObject().activeSelf());
  EXPECT_TRUE(view._aniStar->visible());
  home.Tap("starBox/btnStar");
  // The first tap has already spent the 1000 stars, so this one must neither pay again nor open a
  // second window.
  home.Tap("starBox/btnStar");
  EXPECT_EQ(awards, std::vector<int>{2}) << "a star chest, without callback, once";
  EXPECT_EQ(DB::star->Star(), 0);
  home.Settle();
  auto* award = home.Top<modules::fight::main::AwardWindow>();
  ASSERT_NE(award, nullptr);
  EXPECT_EQ(home.scene->Windows()->windows().size(), 1u);
  // The reward varies, so the test asks the window which one it holds. Number 5 is a point of
  // power and is read from DB::time; the others are tools with a stock in DB::tool.
  const int uuid = award->toolUUID();
  const int before = uuid == 5 ? DB::time->GetPower() : DB::tool->Get(uuid);
  engine::GameObject* take = award->gameObject().Find("btnSure");
  home.Tap(take);
  // A second tap while the window is still fading out must not grant the reward again.
  home.Tap(take);
  home.Settle();
  EXPECT_EQ((uuid == 5 ? DB::time->GetPower() : DB::tool->Get(uuid)) - before, 1) << "granted once";
  EXPECT_TRUE(home.scene->Windows()->windows().empty());
  EXPECT_TRUE(view._imgStar->gameObject().activeSelf());
  EXPECT_EQ(view._prgStar->nows(), 0.0f);
  EXPECT_EQ(view._prgStar->_maxV, 1000.0f);

  // Boxes four and on cost 2000.
  DB::star->StarChange(3000);
  // One box is open already. These are the second and third at 1000 each, which leaves 3000 - 2000
  // = 1000 stars and brings up the price of the fourth.
  for (int i = 0; i < 2; ++i) {
    home.scene->Send(Notf::SHOW_MODULE, "MainUI", true);
    home.Tap("starBox/btnStar");
    home.Settle();
    home.Tap(home.Top<modules::fight::main::AwardWindow>()->gameObject().Find("btnSure"));
    home.Settle();
  }
  home.scene->Send(Notf::SHOW_MODULE, "MainUI", true);
  EXPECT_EQ(view._prgStar->_maxV, 2000.0f);
  EXPECT_EQ(DB::star->Star(), 1000);
}

TEST_F(MainViewTest, ComingBackFromALevelRedrawsWhatTheLevelChanged) {
  // A bare object with a QoView is enough to play the level: put on the "mains" layer, it takes
  // the place of home.
  engine::GameObject* level = home.scene->driver.scene().CreateObject("level", nullptr, true);
  level->AddComponent<qoro::mvc::QoView>();
  home.scene->Send(Notf::ADD_LAYER_UI, level, "mains");
  DB::comm->UpLevs();
  DB::star->StarChange(1500);
  DB::time->ChangePower(-1);
  home.scene->Send(Notf::SHOW_MODULE, "MainUI", true);
  MainView& view = home.view();
  EXPECT_EQ(view.gameObject().parent(), home.scene->Layer("mains"));
  EXPECT_EQ(view._txtLevs->text(), "关卡2");
  EXPECT_EQ(view._prgLevs->nows(), 1.0f);
  EXPECT_EQ(view._artStar->data(), (std::vector<std::string>{"1", "5", "0", "0"}));
  EXPECT_TRUE(view._aniStar->visible()) << "enough stars for the box now";
  EXPECT_EQ(Power(), "4");
}

TEST_F(MainViewTest, SkinChangesReachTheBackgroundEvenWhileParked) {
  DB::skin->AddSkin(3);
  engine::GameObject* other = home.scene->driver.scene().CreateObject("other", nullptr, true);
  other->AddComponent<qoro::mvc::QoView>();
  home.scene->Send(Notf::ADD_LAYER_UI, other, "mains");
  // Makes sure home really is parked, or the check below would prove nothing about a hidden view.
  ASSERT_EQ(home.view().gameObject().parent(), home.scene->Layer("hides"));
  DB::skin->ChangSkin(3);
  // No SHOW_MODULE was sent, so the view took the change from the skin data by itself.
  EXPECT_EQ(home.view()._imgSkin->texture()->path, "module/skin/bg3");
}

TEST_F(MainViewTest, TheSignInAndSkinButtonsOpenTheirWindows) {
  engine::LogCapture log;
  home.Tap("tops/menuL/btnSign");
  home.Settle();
  ASSERT_NE(home.Top<modules::mainui::SignWindow>(), nullptr);
  // The sign-in window is closed first, so that the skin button is tapped on a clear home screen.
  home.Top<modules::mainui::SignWindow>()->HideType(0);
  home.Settle();
  home.Tap("tops/menuL/btnSkin");
  home.Settle();
  EXPECT_NE(home.Top<modules::mainui::SkinWindow>(), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::kError, ""), 0);
}

TEST_F(MainViewTest, TheShopButtonOpensTheToolShop) {
  home.Tap("tops/menuL/btnShop");
  home.Settle();
  EXPECT_NE(home.Top<modules::fight::main::ShopWindow>(), nullptr);
}

// Needs no fixture, since each case builds a home of its own size. The design is 750 units wide,
// so a notch of 80 pixels on a 1080-pixel screen takes 80 * 750 / 1080 = 55.56 units, and the bar
// moves from -8 to about -63.56.
TEST(MainViewNotch, TheTopBarMovesBelowANotchInDesignUnits) {
  struct Case {
    int width, height, notch;
    float drop;
  };
  for (const Case& c : {Case{450, 800, 0, 0}, Case{1080, 2340, 80, 80 * 750.0f / 1080}}) {
    glint_test::HomeScene home(c.width, c.height, c.notch);
    const float y = home.view()._conTops->anchoredPosition().y;
    EXPECT_FLOAT_EQ(y, -8 - c.drop) << c.width << "x" << c.height << " notch " << c.notch;
  }
}

}  // namespace

namespace {

TEST_F(MainViewTest, TheHostShowsTheBannerOnceAndThePrivacyDialogOnItsButton) {
  EXPECT_EQ(home.Sent(R"({"cmd":"10"})"), 1) << "asked when the module was made";
  home.scene->Send(Notf::SHOW_MODULE, "MainUI", true);
  home.Tap("tops/menuR/btnPriv");
  // Still one: showing home again does not ask for the banner a second time.
  EXPECT_EQ(home.Sent(R"({"cmd":"10"})"), 1);
  EXPECT_EQ(home.Sent(R"({"cmd":"20"})"), 1);
}

TEST_F(MainViewTest, AnOpenedStarBoxIsCounted) {
  DB::star->StarChange(1000);
  home.scene->Send(Notf::SHOW_MODULE, "MainUI", true);
  home.Tap("starBox/btnStar");
  EXPECT_EQ(home.Sent(R"({"cmd":"30","ID":"bxlj1","Key":"key","Value":"value"})"), 1);
}

TEST_F(MainViewTest, ThePowerOfferPaysOnePointForAWatchedVideoOnly) {
  DB::time->ChangePower(-5);
  home.Tap("tops/btnHert");
  home.Settle();
  auto* power = home.Top<modules::mainui::PowerWindow>();
  ASSERT_NE(power, nullptr);
  home.Tap(&power->_btnSure->gameObject());
  home.AnswerVideo(false);
  // The payment comes a moment after the host's answer, so the wait must be long enough for a
  // wrongly paid point to show up.
  home.scene->driver.AdvanceSeconds(2);
  EXPECT_EQ(DB::time->GetPower(), 0) << "a skipped video pays nothing";
  // Comparing the pointer proves that the same offer stayed open, not that a new one took its
  // place.
  EXPECT_EQ(home.Top<modules::mainui::PowerWindow>(), power) << "and the offer stays";

  home.Tap(&power->_btnSure->gameObject());
  home.AnswerVideo(true);
  home.scene->driver.AdvanceSeconds(2);
  EXPECT_EQ(DB::time->GetPower(), 1);
  EXPECT_EQ(home.Sent(R"({"cmd":"30","ID":"huoqutili1","Key":"key","Value":"value"})"), 1);
  EXPECT_TRUE(home.scene->Windows()->windows().empty());
  EXPECT_EQ(home.view()._txtTime->text(), "1");
}

// The player closes the offer in the second between the video's end and its display: the
// point is paid all the same, and the home screen's counter, which is still there, shows it.
TEST_F(MainViewTest, ThePowerOfferClosedRightAfterTheVideoStillPays) {
  DB::time->ChangePower(-5);
  home.Tap("tops/btnHert");
  home.Settle();
  auto* power = home.Top<modules::mainui::PowerWindow>();
  ASSERT_NE(power, nullptr);
  home.Tap(&power->_btnSure->gameObject());
  home.AnswerVideo(true);
  // Short enough to close the window before the point is paid; the two seconds that follow take
  // the test past that moment.
  home.scene->driver.AdvanceSeconds(0.3f);
  home.Tap(power->gameObject().Find("btnHide"));
  home.scene->driver.AdvanceSeconds(2);
  EXPECT_TRUE(home.scene->Windows()->windows().empty());
  EXPECT_EQ(DB::time->GetPower(), 1);
  EXPECT_EQ(home.view()._txtTime->text(), "1");
}

}  // namespace
