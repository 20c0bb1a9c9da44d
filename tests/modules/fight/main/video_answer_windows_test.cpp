// The host's answer to a rewarded video, as the windows that asked for it see it: the reward is
// the player's once the video is watched, however the window fares in the second after.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "modules/common/award_window.h"
#include "modules/common/get_tool_window.h"
#include "modules/common/shop_item.h"
#include "modules/common/shop_window.h"
#include "modules/fight/main/restult_window.h"
#include "modules/fight/main/time_over_window.h"
#include "modules/fight/main/unlock_window.h"
#include "modules/fight/main/window_fixture.h"
#include "modules/mainui/power_window.h"
#include "modules/mainui/sign_window.h"

namespace {

using gamedata::DB;
using glint_test::WindowTest;
using namespace modules::fight::main;
using namespace modules::common;

constexpr const char* kWatched = R"({"cmd":"8","flag":"1"})";
constexpr const char* kNotCompleted = R"({"cmd":"8","flag":"0"})";

// A window that asks for a video, closed with one of its buttons.
struct Case {
  const char* name;
  // Opens the window and asks for the video; returns what the reward has paid since it opened.
  std::function<std::function<int()>(qoro::compui::QoWind*&)> ask;
  const char* close;  // the button the player closes it with
  std::function<int()> gain;
};

class VideoAnswerWindowTest : public WindowTest {
 protected:
  // Power below the cap, where a reward's point is not taken back by the next recovery.
  VideoAnswerWindowTest() {
    UseHost(Mode::kSilent);
    DB::time->ChangePower(-2);
  }

  // Messages the host sends in one go; the bridge takes them all in the next frame.
  void Say(std::initializer_list<std::string> texts) {
    for (const std::string& text : texts) host->Say(text);
    scene.driver.Advance(1);
  }

  // The shop's second pack: two of tool 2 and a point of power.
  ShopItem* OpenShopItem() {
    ShopWindow* shop = Open<ShopWindow>(ShopWindow::PATH);
    if (shop == nullptr || shop->items().size() < 2) return nullptr;
    return shop->items()[1].Get();
  }
  int Pack() const { return DB::tool->Get(2) * 10 + DB::time->GetPower(); }

  // A level won with four stars, its bars stepped (and the unlock window, if any, closed), and
  // the multiplier's video asked for; `mult` is the multiplier the marker stopped on. Returns
  // the stars gained since the window opened.
  std::function<int()> AskMultiplier(qoro::compui::QoWind*& wind, int& mult) {
    const int before = DB::star->Star();
    auto* result = Open<RestultWindow>(RestultWindow::PATH, 4);
    wind = result;
    if (result == nullptr) return [] { return 0; };
    scene.driver.AdvanceSeconds(1.5f);
    if (auto* unlock = dynamic_cast<UnlockWindow*>(scene.Windows()->top())) {
      Tap("btnSure", &unlock->gameObject());
      scene.driver.AdvanceSeconds(1.5f);
    }
    Tap("btnADAD", &result->gameObject());
    mult = result->numsMutl();
    return [before] { return DB::star->Star() - before; };
  }
};

TEST_F(VideoAnswerWindowTest, AWindowClosedInTheSecondAfterTheAnswerStillPays) {
  int mult = 0;
  const Case cases[] = {
      {"power offer",
       [this](qoro::compui::QoWind*& wind) {
         DB::time->ChangePower(-5);
         const int before = DB::time->GetPower();
         auto* power = Open<modules::mainui::PowerWindow>(modules::mainui::PowerWindow::PATH);
         wind = power;
         Tap("btnSure", &power->gameObject());
         return std::function<int()>([before] { return DB::time->GetPower() - before; });
       },
       "btnHide", [] { return 1; }},
      {"shop pack, the shop closed",
       [this](qoro::compui::QoWind*& wind) {
         const int before = Pack();
         ShopItem* item = OpenShopItem();
         wind = scene.Windows()->top();
         Tap(item->buys());
         return std::function<int()>([this, before] { return Pack() - before; });
       },
       "btnHide", [] { return 21; }},
      {"chest, taken in the second after",
       [this](qoro::compui::QoWind*& wind) {
         auto* award = Open<AwardWindow>(AwardWindow::PATH, 1, qoro::Delegate<void()>());
         wind = award;
         const int what = award->toolUUID();
         auto owned = [what] { return what == 5 ? DB::time->GetPower() : DB::tool->Get(what); };
         const int before = owned();
         Tap("btnADAD", &award->gameObject());
         return std::function<int()>([owned, before] { return owned() - before; });
       },
       "btnSure", [] { return 2; }},
      {"star multiplier, next in the second after",
       [this, &mult](qoro::compui::QoWind*& wind) { return AskMultiplier(wind, mult); }, "btnNext",
       [&mult] { return 4 * mult; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qoro::compui::QoWind* wind = nullptr;
    std::function<int()> paid = c.ask(wind);
    ASSERT_NE(wind, nullptr);
    Say({kWatched});
    scene.driver.AdvanceSeconds(0.3f);
    Tap(c.close, &wind->gameObject());
    scene.driver.AdvanceSeconds(1.5f);
    EXPECT_FALSE(IsOpen(wind));
    EXPECT_EQ(paid(), c.gain()) << "paid once, with the window gone";
    scene.Windows()->Clear();
    scene.driver.AdvanceSeconds(0.3f);
  }
}

TEST_F(VideoAnswerWindowTest, AWindowClosedBeforeTheAnswerPaysOnceAndShowsNothing) {
  int mult = 0;
  const Case cases[] = {
      {"sign-in doubled",
       [this](qoro::compui::QoWind*& wind) {
         const int before = DB::time->GetPower() * 10 + DB::tool->Get(1);
         auto* sign = Open<modules::mainui::SignWindow>(modules::mainui::SignWindow::PATH);
         wind = sign;
         Tap("btnADAD", &sign->gameObject());
         return std::function<int()>(
             [before] { return DB::time->GetPower() * 10 + DB::tool->Get(1) - before; });
       },
       "btnHide", [] { return 22; }},  // day one's point of power and hint, twice
      {"star multiplier", [this, &mult](qoro::compui::QoWind*& wind) { return AskMultiplier(wind, mult); },
       "btnHome", [&mult] { return 4 * mult; }},  // the win's four, then the extra
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qoro::compui::QoWind* wind = nullptr;
    std::function<int()> paid = c.ask(wind);
    ASSERT_NE(wind, nullptr);
    Tap(c.close, &wind->gameObject());
    scene.driver.AdvanceSeconds(0.5f);
    ASSERT_FALSE(IsOpen(wind));
    sent.clear();
    Say({kWatched, kWatched});
    Say({kWatched});
    scene.driver.AdvanceSeconds(1.5f);
    EXPECT_EQ(paid(), c.gain()) << "paid once, with the window gone";
    // The display would list the sign-in's reward, or fly the "X" and move on to the next level.
    EXPECT_TRUE(scene.Windows()->windows().empty());
    EXPECT_EQ(sent, std::vector<std::string>{});
    scene.Windows()->Clear();
    scene.driver.AdvanceSeconds(0.3f);
  }
}

TEST_F(VideoAnswerWindowTest, ARescueDeclinedInTheSecondAfterTheAnswerStillRescues) {
  auto* wind = Open<TimeOverWindow>(TimeOverWindow::PATH);
  Tap("btnADAD", &wind->gameObject());
  Say({kWatched});
  scene.driver.AdvanceSeconds(0.3f);
  Tap("btnHide", &wind->gameObject());
  scene.driver.AdvanceSeconds(1.5f);
  EXPECT_EQ(sent, std::vector<std::string>{"TIME_OVER_Y"});
  EXPECT_EQ(Analytics(), std::vector<std::string>{"yxyc1 key value"});
}

TEST_F(VideoAnswerWindowTest, ANotCompletedAnswerThenACompletedOnePaysOnce) {
  ShopItem* item = OpenShopItem();
  ASSERT_NE(item, nullptr);
  const int before = Pack();
  Tap(item->buys());
  Say({kNotCompleted});
  scene.driver.AdvanceSeconds(1.5f);
  EXPECT_EQ(Pack(), before) << "not completed pays nothing";
  EXPECT_EQ(scene.Windows()->windows().size(), 1u) << "and opens nothing";
  Say({kWatched, kWatched});
  Say({kWatched});
  scene.driver.AdvanceSeconds(1.5f);
  EXPECT_EQ(Pack() - before, 21) << "two of tool 2 and a point of power, once";
  ASSERT_EQ(scene.Windows()->windows().size(), 2u);
  EXPECT_NE(dynamic_cast<GetToolWindow*>(scene.Windows()->top()), nullptr) << "the pack is shown once";
}

TEST_F(VideoAnswerWindowTest, AFloodOfGarbageInOneFrameKeepsTheAnswerThatPays) {
  ShopItem* item = OpenShopItem();
  ASSERT_NE(item, nullptr);
  const int before = Pack();
  Tap(item->buys());
  for (int i = 0; i < 300; ++i) host->Say(i % 2 == 0 ? "{\"cmd\":\"7\"}" : "garbage");
  host->Say(kWatched);
  host->Say(kWatched);
  scene.driver.Advance(1);
  EXPECT_GE(log.Count(engine::LogLevel::kError, "host messages dropped"), 1);
  scene.driver.AdvanceSeconds(1.5f);
  EXPECT_EQ(Pack() - before, 21) << "paid once";
  EXPECT_NE(dynamic_cast<GetToolWindow*>(scene.Windows()->top()), nullptr);
}

}  // namespace
