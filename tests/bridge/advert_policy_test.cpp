/*
 * Checks when an interstitial may be shown: first the level count and the settings text on their
 * own, then a game on a simulated clock whose requests pass through the bridge to a scripted host.
 * The host records a verdict for a request once it is settled, and the tests let time run and
 * compare the latest one. The level reached, the last interstitial and the last video carry over
 * from one request to the next, so the steps within a test depend on their order.
 */
#include "bridge/advert_policy.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "bridge/admg.h"
#include "bridge/host_player.h"
#include "bridge/scripted_host.h"
#include "engine/core/headless_driver.h"
#include "support/temp_folder.h"

namespace {

using bridge::AdvertPolicy;
using bridge::AdvertSettings;
using bridge::ScriptedHost;
using Verdict = AdvertPolicy::Verdict;
using namespace std::chrono_literals;

TEST(AdvertPolicy, LearnsTheLevelsPassedFromTheGamesAnalytics) {
  struct Case {
    const char* ID;
    int passed;
  };
  // Some IDs count their own number as passed, while others name a level still being played and
  // give one less, as bxlj5 gives 4. In sdbuy3_12 the last number is the level, so the result is
  // 11. An ID without a number at its very end gives 0.
  for (const Case c : {Case{"xiayiguan3", 3}, Case{"jianglifanbei7", 7}, Case{"bxlj5", 4},
                       Case{"dj_tishi9", 8}, Case{"fanhui2", 1}, Case{"sdbuy3_12", 11},
                       Case{"gallery_video4", 0}, Case{"xiayiguan", 0}, Case{"xiayiguan3x", 0}}) {
    AdvertPolicy policy;
    policy.Heard(c.ID);
    EXPECT_EQ(policy.levelsPassed(), c.passed) << c.ID;
  }
  // dj_tishi2 alone would give 1, so a lower level heard later must not pull the count down.
  AdvertPolicy policy;
  policy.Heard("xiayiguan6");
  policy.Heard("dj_tishi2");
  EXPECT_EQ(policy.levelsPassed(), 6) << "the furthest level heard stays";
}

TEST(AdvertPolicy, SettingsParseEachNumberAndRefuseWhatTheyCannotRead) {
  std::string error;
  std::optional<AdvertSettings> parsed =
      AdvertSettings::Parse("gap=30,level=5,settle=0.5,cap=2,per=120,after_video=10", error);
  ASSERT_TRUE(parsed) << error;
  EXPECT_EQ(parsed->passLevel, 5);
  EXPECT_DOUBLE_EQ(parsed->gapSeconds, 30);
  EXPECT_DOUBLE_EQ(parsed->afterVideoSeconds, 10);
  EXPECT_DOUBLE_EQ(parsed->settleSeconds, 0.5);
  EXPECT_EQ(parsed->capCount, 2);
  EXPECT_DOUBLE_EQ(parsed->capSeconds, 120);
  ASSERT_TRUE(AdvertSettings::Parse("", error));
  EXPECT_DOUBLE_EQ(AdvertSettings::Parse("", error)->gapSeconds, AdvertSettings{}.gapSeconds);
  // These fail for different reasons, among them an unknown name, a number too large for a double,
  // a trailing comma and a trailing space. The error is cleared each round so that text left by
  // the previous case cannot satisfy the last check.
  for (const char* bad : {"gap", "gap=", "gap=x", "gap=-1", "gap=1e999", "often=3", "gap=3,", "gap=3 "}) {
    error.clear();
    EXPECT_FALSE(AdvertSettings::Parse(bad, error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

// The game on the simulated clock against a scripted host with the default settings: what the
// host does with each interstitial the game asks for, as its analytics lines say.
class ScriptedAdverts : public ::testing::Test {
 protected:
  ScriptedAdverts() {
    engine::RuntimeOptions options;
    options.data_dir = folder.path().string();
    driver.emplace(options);
    host = std::make_shared<ScriptedHost>(ScriptedHost::Mode::kWatch, 1ms, AdvertSettings{},
                                          folder / "analytics.jsonl");
    // The host has to be in place before the bridge is first fetched, because the bridge registers
    // its listener with the host when it is made.
    driver->runtime().Get<bridge::HostPlayer>().SetCurrentActivity(host);
    driver->runtime().Get<ADMG>();
  }

  // Long spans in quarter-second frames: the policy reads the running time.
  void Wait(float seconds) { driver->AdvanceSeconds(seconds, 0.25f); }
  std::string Last() const { return host->adverts().empty() ? "" : host->adverts().back(); }
  void Ask(float wait = 2) {
    driver->runtime().Get<ADMG>().ShowInsert();
    Wait(wait);
  }
  void WatchVideo() {
    driver->runtime().Get<ADMG>().ShowVideos();
    // The limit is on the real clock: frames are stepped with a real millisecond of sleep between
    // them, and a missing answer fails after ten seconds instead of hanging the test.
    const auto give_up = std::chrono::steady_clock::now() + 10s;
    while (driver->runtime().Get<ADMG>().videoWaiting() && std::chrono::steady_clock::now() < give_up) {
      driver->Advance();
      std::this_thread::sleep_for(1ms);
    }
    // A failed ASSERT leaves only this helper; the calling test runs on.
    ASSERT_FALSE(driver->runtime().Get<ADMG>().videoWaiting()) << "the scripted host answers the video";
    driver->Advance();
  }

  // Declared before the driver, so the folder outlives the runtime that keeps its data there.
  glint_test::TempFolder folder;
  std::optional<engine::HeadlessDriver> driver;
  std::shared_ptr<ScriptedHost> host;
};

TEST_F(ScriptedAdverts, NoneBeforeLevelThreeNoneTooCloseAndNoneRightAfterAVideo) {
  driver->runtime().Get<ADMG>().Analyse("xiayiguan1", "", "");
  Ask();
  EXPECT_EQ(Last(), "skipped:early") << "level 1 passed is too early";
  driver->runtime().Get<ADMG>().Analyse("dj_tishi3");
  Ask();
  EXPECT_EQ(Last(), "skipped:early") << "playing level 3 is not passing it";
  driver->runtime().Get<ADMG>().Analyse("xiayiguan3", "", "");

  // The two early verdicts are still the only ones a second later, so this request is settled
  // between one and two seconds after it is made.
  driver->runtime().Get<ADMG>().ShowInsert();
  Wait(1);
  EXPECT_EQ(host->adverts().size(), 2u) << "the window that asked is on screen first";
  Wait(1);
  EXPECT_EQ(Last(), "shown:interstitial");

  Wait(60);
  Ask();
  EXPECT_EQ(Last(), "skipped:gap") << "a minute after the last one";
  // Over 100 seconds have now passed since the last interstitial, so the gap no longer refuses and
  // the video is the reason given.
  Wait(40);
  WatchVideo();
  Ask();
  EXPECT_EQ(Last(), "skipped:after_video") << "two seconds after a video";
  Wait(60);
  Ask();
  EXPECT_EQ(Last(), "shown:interstitial");

  // The first request comes right after an interstitial yet records no gap refusal, so the gap is
  // judged when the wait ends. The second is refused at once and leaves the first waiting until
  // the video cancels it.
  driver->runtime().Get<ADMG>().ShowInsert();
  driver->runtime().Get<ADMG>().ShowInsert();
  EXPECT_EQ(Last(), "skipped:waiting") << "a second ask while one waits";
  Wait(0.5f);
  driver->runtime().Get<ADMG>().ShowVideos();
  EXPECT_EQ(Last(), "skipped:video") << "the player chose a video before it was due";

  // Every line is in the analytics file as well.
  std::ifstream file(folder / "analytics.jsonl");
  std::vector<std::string> lines;
  for (std::string text; std::getline(file, text);) {
    const nlohmann::json line = nlohmann::json::parse(text);
    // The file also holds the game's own lines, such as xiayiguan1, which are left out here.
    if (line["ID"] == "advert")
      lines.push_back(line["key"].get<std::string>() + ":" + line["value"].get<std::string>());
  }
  EXPECT_EQ(lines, host->adverts());
  // Two early, two shown, and one each for gap, after_video, waiting and video.
  EXPECT_EQ(lines.size(), 8u);
}

TEST_F(ScriptedAdverts, AtMostThreeInTenMinutes) {
  driver->runtime().Get<ADMG>().Analyse("xiayiguan9", "", "");
  // Each round takes 102 seconds, enough to clear the gap, so the fourth request comes at about
  // 306 seconds and only the cap is left to refuse it.
  for (int i = 0; i < 3; ++i) {
    Ask();
    EXPECT_EQ(Last(), "shown:interstitial") << i;
    Wait(100);
  }
  Ask();
  EXPECT_EQ(Last(), "skipped:cap") << "the fourth within ten minutes";
  // The next request is made at about 608 seconds, more than 600 after the first interstitial,
  // which was shown within the first two.
  Wait(300);
  Ask();
  EXPECT_EQ(Last(), "shown:interstitial") << "once the first is ten minutes old";
}

}  // namespace
