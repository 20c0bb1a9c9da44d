/*
 * Drives the desktop host as a player would, with taps, the back key and simulated time, and
 * checks the overlays it puts over the game. A request goes through the bridge to the host, which
 * opens an overlay that takes the input until it closes; a video then reports back, and the test
 * window counts the reward or the failure. A full-screen button and a back key listener below the
 * overlay count whatever input reaches the game. The fixture lets interstitials through, and one
 * test swaps in a host with the default policy.
 */
#include "bridge/desktop/desktop_host.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "bridge/admg.h"
#include "bridge/banner.h"
#include "bridge/desktop/host_overlay.h"
#include "bridge/host_player.h"
#include "engine/core/game_object.h"
#include "engine/core/headless_driver.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/events/event_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "support/temp_folder.h"
#include "tests/bridge/bridge_fixture.h"

namespace {

using bridge::DesktopHost;
using glint_test::Rewarded;

// The game's own screen under the host: one button over the whole canvas, counting clicks.
class DesktopHostTest : public ::testing::Test {
 protected:
  // The folder is declared before the driver, so it already exists when its path goes into the
  // driver's options.
  DesktopHostTest() : driver(Options(folder)) {
    engine::GameObject* ui = driver.scene().CreateObject("RootUI", nullptr, true);
    ui->AddComponent<engine::Canvas>();
    engine::GameObject* cover = ui->CreateChild("gameButton", true);
    // Anchors at opposite corners and a zero size delta stretch the button over the whole canvas,
    // so a tap anywhere counts unless something above takes it.
    cover->rectTransform()->SetAnchorMin({0, 0});
    cover->rectTransform()->SetAnchorMax({1, 1});
    cover->rectTransform()->SetSizeDelta({0, 0});
    cover->AddComponent<engine::Image>();
    cover->AddComponent<engine::Button>()->onClick().AddListener([this] { ++gameClicks; });
    driver.runtime().Get<engine::EventSystem>().AddBackKeyListener([this] { ++gameBacks; });
    // Every interstitial is let through, so the overlays can be looked at; the policy has a test
    // of its own below.
    host = std::make_shared<DesktopHost>(driver.runtime(), bridge::AdvertSettings::Always());
    driver.runtime().Get<bridge::HostPlayer>().SetCurrentActivity(host);
    window = driver.scene().CreateObject("window")->AddComponent<Rewarded>();
  }

  static engine::RuntimeOptions Options(const glint_test::TempFolder& folder) {
    engine::RuntimeOptions options;
    options.data_dir = folder.path().string();
    return options;
  }

  // Null when no overlay is open as well as when the path is not found, so callers check the
  // result before using it.
  engine::GameObject* Part(const char* path) {
    bridge::HostOverlay* overlay = host->overlay();
    return overlay != nullptr ? overlay->gameObject().Find(path) : nullptr;
  }
  glm::vec2 Centre(const engine::GameObject* object) {
    // Corners 0 and 2 are diagonally opposite, so their average is the middle whatever the anchors
    // are.
    auto corners = object->rectTransform()->GetWorldCorners();
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
  }
  // Taps the button's place on the screen instead of calling its handler, so the tap has to find
  // its way to the overlay like a player's. A failed ASSERT leaves only this helper.
  void TapClose() {
    engine::GameObject* close = Part("safe/btnClose");
    ASSERT_NE(close, nullptr);
    driver.Tap(Centre(close));
  }

  glint_test::TempFolder folder;
  engine::LogCapture log;
  engine::HeadlessDriver driver;
  std::shared_ptr<DesktopHost> host;
  Rewarded* window = nullptr;
  int gameClicks = 0;
  int gameBacks = 0;
};

TEST_F(DesktopHostTest, AVideoWatchedToTheEndPaysAndTheGameGetsNoInputMeanwhile) {
  driver.runtime().Get<ADMG>().ShowVideos(window->PayHand());
  ASSERT_NE(host->overlay(), nullptr);
  driver.Advance();
  // The middle of the 450 by 800 screen and a spot near its corner; both would click the game's
  // button if the overlay left a hole.
  driver.Tap({225, 400});
  driver.Tap({20, 20});
  driver.AdvanceSeconds(2);
  ASSERT_NE(Part("safe/ring/count"), nullptr);
  // The video runs for about five seconds. A little over two have passed, so the remainder just
  // under three is shown rounded up.
  EXPECT_EQ(Part("safe/ring/count")->GetComponent<engine::Text>()->text(), "3")
      << "the countdown shows the seconds left";
  EXPECT_EQ(gameClicks, 0) << "the overlay takes every pointer hit";
  // Just past the end: the ring shows it is done, but the reward is still on its one-second delay.
  driver.AdvanceSeconds(3.05f);
  EXPECT_EQ(window->paid, 0);
  EXPECT_TRUE(Part("safe/ring/done")->activeSelf());
  driver.AdvanceSeconds(1.1f);
  EXPECT_EQ(window->paid, 1) << "paid a second after the end";
  driver.AdvanceSeconds(0.5f);
  EXPECT_EQ(host->overlay(), nullptr) << "it closes itself once the reward is shown";
  driver.Tap({225, 400});
  EXPECT_EQ(gameClicks, 1) << "the game has its input back";
}

TEST_F(DesktopHostTest, ClosingAVideoEarlyAnswersNotWatched) {
  struct Case {
    const char* how;
    bool backKey;
  };
  // The second round opens a new video after the first was closed, so it also shows that a refused
  // video does not block the next.
  for (const Case c : {Case{"close button", false}, Case{"back key", true}}) {
    driver.runtime().Get<ADMG>().ShowVideos(qoro::Bind(window, &Rewarded::Pay),
                                            qoro::Bind(window, &Rewarded::Fail));
    driver.AdvanceSeconds(2);
    if (c.backKey) {
      // The key press is handled in the frame that follows.
      driver.BackKey();
      driver.Advance();
    } else {
      TapClose();
    }
    EXPECT_EQ(host->overlay(), nullptr) << c.how;
    // Long enough for a video left running to reach its end and pay.
    driver.AdvanceSeconds(5);
    EXPECT_EQ(window->paid, 0) << c.how;
  }
  // The window is shared by both rounds, so one failure from each adds up to two.
  EXPECT_EQ(window->failed, 2);
  EXPECT_EQ(log.Count("视频flag0"), 2);
  // Zero here proves little unless the game's listener works at all, which the last key press
  // shows.
  EXPECT_EQ(gameBacks, 0) << "the back key went to the overlay alone";
  driver.BackKey();
  driver.Advance();
  EXPECT_EQ(gameBacks, 1) << "and comes back to the game once it is gone";
}

TEST_F(DesktopHostTest, AnInterstitialClosesOnlyAfterTwoSecondsAndAnswersNothing) {
  driver.runtime().Get<ADMG>().ShowInsert();
  driver.AdvanceSeconds(1);
  EXPECT_TRUE(Part("safe/btnClose/count")->activeSelf()) << "the close button shows its lock";
  // At one second the lock holds against both ways of closing, the button and the back key.
  TapClose();
  driver.BackKey();
  driver.Advance();
  ASSERT_NE(host->overlay(), nullptr) << "locked for two seconds";
  // Brings the total just past two seconds, when the lock count disappears and the same tap works.
  driver.AdvanceSeconds(1.1f);
  EXPECT_FALSE(Part("safe/btnClose/count")->activeSelf());
  TapClose();
  EXPECT_EQ(host->overlay(), nullptr);
  // Leaves time for a late answer. The host sends none for an interstitial, so the bridge logs no
  // callback.
  driver.AdvanceSeconds(2);
  EXPECT_EQ(log.Count("收到广告回调"), 0);
  EXPECT_EQ(gameClicks, 0);
}

TEST_F(DesktopHostTest, TheBannerIsAStripAlongTheBottomWhileShown) {
  driver.runtime().Get<ADMG>().ShowBanner();
  driver.Advance();
  ASSERT_TRUE(host->bannerShown());
  engine::GameObject* strip = driver.scene().Find("HostUI/BannerStrip");
  ASSERT_NE(strip, nullptr);
  auto corners = strip->rectTransform()->GetWorldCorners();
  // The canvas is 750 units wide and the screen 450, so the banner's height is scaled by 0.6.
  // Corner 0 is the bottom left and corner 2 the top right.
  EXPECT_NEAR(corners[0].x, 0, 0.01);
  EXPECT_NEAR(corners[0].y, 0, 0.01);
  EXPECT_NEAR(corners[2].x, 450, 0.01);
  EXPECT_NEAR(corners[2].y, bridge::kBannerHeight * 450.0f / 750, 0.01);
  driver.Tap({225, 400});
  EXPECT_EQ(gameClicks, 1) << "above the strip the game still plays";
  driver.runtime().Get<ADMG>().HideBanner();
  EXPECT_FALSE(host->bannerShown());
  // Hiding must leave the banner able to be shown again.
  driver.runtime().Get<ADMG>().ShowBanner();
  EXPECT_TRUE(host->bannerShown());
}

TEST_F(DesktopHostTest, ThePrivacyDialogShowsThePolicyInBothLanguagesUntilClosed) {
  driver.runtime().Get<ADMG>().ShowPriv();
  ASSERT_NE(host->overlay(), nullptr);
  // Both languages are looked for in the one text, which belongs to the overlay and is read before
  // the overlay closes.
  const std::string& body = Part("body")->GetComponent<engine::Text>()->text();
  EXPECT_NE(body.find("隐私政策"), std::string::npos);
  EXPECT_NE(body.find("Privacy Policy"), std::string::npos);
  driver.Tap({225, 400});
  EXPECT_EQ(gameClicks, 0);
  TapClose();
  EXPECT_EQ(host->overlay(), nullptr);
}

TEST_F(DesktopHostTest, InterstitialsFollowTheAdvertPolicyAndEachIsAnAnalyticsLine) {
  // The new host takes the fixture's place in the member as well, because Part and TapClose look
  // for the overlay through it.
  host = std::make_shared<DesktopHost>(driver.runtime());
  driver.runtime().Get<bridge::HostPlayer>().SetCurrentActivity(host);
  driver.runtime().Get<ADMG>().ShowInsert();
  // Three seconds is longer than the settling wait, so the missing overlay is a refusal and not a
  // delay.
  driver.AdvanceSeconds(3);
  EXPECT_EQ(host->overlay(), nullptr) << "none before level 3 is passed";
  driver.runtime().Get<ADMG>().Analyse("xiayiguan3", "", "");
  driver.runtime().Get<ADMG>().ShowInsert();
  driver.AdvanceSeconds(1);
  EXPECT_EQ(host->overlay(), nullptr) << "the window that asked is seen first";
  // At 1.6 seconds the settling wait is over; at one second it was not.
  driver.AdvanceSeconds(0.6f);
  ASSERT_NE(host->overlay(), nullptr);
  // Waits out the two-second lock on the close button, so that the overlay is gone before the next
  // request.
  driver.AdvanceSeconds(2.1f);
  TapClose();
  driver.runtime().Get<ADMG>().ShowInsert();
  driver.AdvanceSeconds(2);
  EXPECT_EQ(host->overlay(), nullptr) << "too soon after the last one";

  std::ifstream file(folder / "analytics.jsonl");
  std::vector<std::string> adverts;
  for (std::string text; std::getline(file, text);) {
    const auto line = nlohmann::json::parse(text);
    if (line["ID"] == "advert")
      adverts.push_back(line["key"].get<std::string>() + ":" + line["value"].get<std::string>());
  }
  // The exact list shows that each of the three requests leaves one line, refused ones included.
  EXPECT_EQ(adverts, (std::vector<std::string>{"skipped:early", "shown:interstitial", "skipped:gap"}));
}

TEST_F(DesktopHostTest, AnalyticsAreAppendedAsJsonLines) {
  driver.runtime().Get<ADMG>().Analyse("bxlj3");
  driver.runtime().Get<ADMG>().Analyse("xiayiguan2", "", "");
  // The host is still alive here, so the lines have to reach the file as they are written, not
  // when it is closed.
  std::ifstream file(folder / "analytics.jsonl");
  ASSERT_TRUE(file);
  // ordered_json keeps the members in file order; plain json would sort them and hide a change of
  // order.
  std::vector<nlohmann::ordered_json> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(nlohmann::ordered_json::parse(line));
  ASSERT_EQ(lines.size(), 2u);
  std::vector<std::string> names;
  for (const auto& [name, value] : lines[0].items()) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"time", "ID", "key", "value"}));
  EXPECT_EQ(lines[0]["ID"], "bxlj3");
  // Analyse called with the ID alone fills in the words key and value, while the second line keeps
  // the empty ones it was given.
  EXPECT_EQ(lines[0]["key"], "key");
  EXPECT_EQ(lines[0]["value"], "value");
  EXPECT_EQ(lines[1]["ID"], "xiayiguan2");
  EXPECT_EQ(lines[1]["key"], "");
  // The time differs on each run, so only its length of 20 characters is compared.
  EXPECT_EQ(lines[0]["time"].get<std::string>().size(), std::string("2024-06-11T09:30:05Z").size());
}

}  // namespace
