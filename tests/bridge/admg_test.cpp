/*
 * Exercises ADMG from both ends: requests go out as text to a recording host, and answers come
 * back through the listener that ADMG registered there. The request tests compare whole messages.
 * The video tests then follow one request through its answer, the one second wait and the
 * callback, while the engine's clock is advanced by hand. They vary what can go wrong on that
 * path: wrong, repeated or replaced answers, windows destroyed midway and a flood of messages.
 */
#include "bridge/admg.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include "bridge/const.h"
#include "bridge/ex_activity_listener.h"
#include "tests/bridge/bridge_fixture.h"

namespace {

using glint_test::BridgeTest;
using glint_test::RecordingHost;
using glint_test::Rewarded;

// The listener has to be registered before the ready message, or a host that answers at once would
// have nobody to answer. The second call to admg() adds neither a message nor a log line.
TEST_F(BridgeTest, FirstUseRegistersTheListenerThenSendsReadyOnce) {
  admg();
  admg();
  ASSERT_EQ(host->calls(), (std::vector<std::string>{"setListener", R"({"cmd":"2","exit":"0"})"}));
  EXPECT_EQ(log.Count("初始化广告"), 1);
}

TEST(BridgeReady, ForceToExitIsTheReadyMessagesExit) {
  // The flag is global and is read while ADMG is being made, so it is set before Get and reset
  // before the first assertion, which could leave the test early and spoil later ones.
  Const::forceToExit = true;
  engine::HeadlessDriver driver;
  auto host = std::make_shared<RecordingHost>();
  driver.runtime().Get<bridge::HostPlayer>().SetCurrentActivity(host);
  driver.runtime().Get<ADMG>();
  Const::forceToExit = false;
  ASSERT_EQ(host->calls().size(), 2u);
  EXPECT_EQ(host->calls()[1], R"({"cmd":"2","exit":"1"})");
}

// Comparing the full text pins key order, escaping and the default "key" and "value" arguments,
// not just the fields present.
TEST_F(BridgeTest, EveryRequestIsOneMessageByteForByteWithItsLogLine) {
  struct Case {
    std::function<void(ADMG&)> call;
    const char* message;
    const char* line;
  };
  const Case cases[] = {
      {[](ADMG& a) { a.ShowVideos(); }, R"({"cmd":"6"})", "显示视频"},
      {[](ADMG& a) { a.ShowInsert(); }, R"({"cmd":"7"})", "显示插屏"},
      {[](ADMG& a) { a.ShowBanner(); }, R"({"cmd":"10"})", "显示横幅"},
      {[](ADMG& a) { a.HideBanner(); }, R"({"cmd":"11"})", "隐藏横幅"},
      {[](ADMG& a) { a.ShowPriv(); }, R"({"cmd":"20"})", "显示隐私协议"},
      {[](ADMG& a) { a.Analyse("bxlj3"); }, R"({"cmd":"30","ID":"bxlj3","Key":"key","Value":"value"})",
       "统计事件"},
      {[](ADMG& a) { a.Analyse("xiayiguan2", "", ""); },
       R"({"cmd":"30","ID":"xiayiguan2","Key":"","Value":""})", "统计事件"},
      {[](ADMG& a) { a.Analyse("sdbuy1_4", "k\"q", "值"); },
       R"({"cmd":"30","ID":"sdbuy1_4","Key":"k\"q","Value":"值"})", "统计事件"},
  };
  // Gets the listener registration and ready message out of the way first; with the eight cases
  // that makes ten host calls at the end.
  admg();
  for (const Case& c : cases) {
    // Three cases share one log line, so the count must start afresh for each.
    log.Clear();
    c.call(admg());
    EXPECT_EQ(host->calls().back(), c.message);
    EXPECT_EQ(log.Count(c.line), 1) << c.message;
  }
  EXPECT_EQ(host->calls().size(), 2 + std::size(cases)) << "one host call per request";
}

// The video cases run twice: answers from the main thread and from a host thread of its own.
class VideoTest : public BridgeTest, public ::testing::WithParamInterface<bool> {
 protected:
  VideoTest() : BridgeTest(GetParam()) {}
};

TEST_P(VideoTest, AWatchedVideoPaysOneSecondAfterTheAnswer) {
  Rewarded* window = MakeWindow();
  admg().ShowVideos(window->PayHand());
  EXPECT_TRUE(admg().videoWaiting());
  Closed("1");
  EXPECT_EQ(log.Count("收到广告回调{\"cmd\":\"8\",\"flag\":\"1\"}"), 1);
  EXPECT_EQ(log.Count("视频flag1"), 1);
  EXPECT_EQ(log.Count("=============={\"cmd\":\"8\""), 1);
  // The two advances bracket the wait: 0.9 seconds is still short of it, 1.1 is past it.
  driver.AdvanceSeconds(0.9f);
  EXPECT_EQ(window->paid, 0) << "not at once";
  driver.AdvanceSeconds(0.2f);
  EXPECT_EQ(window->paid, 1);
  EXPECT_FALSE(admg().videoWaiting());
}

TEST_P(VideoTest, AVideoNotWatchedToTheEndRunsOnlyTheFailure) {
  // A missing flag and an unknown one count as not watched, just like "0".
  for (const char* answer : {R"({"cmd":"8","flag":"0"})", R"({"cmd":"8"})", R"({"cmd":"8","flag":"yes"})"}) {
    Rewarded* window = MakeWindow();
    admg().ShowVideos(window->PayHand());
    Answer(answer);
    driver.AdvanceSeconds(2);
    EXPECT_EQ(window->paid, 0) << answer;

    admg().ShowVideos(qoro::Bind(window, &Rewarded::Pay), qoro::Bind(window, &Rewarded::Fail));
    Answer(answer);
    EXPECT_EQ(window->failed, 1) << answer << ": the failure runs at once";
    driver.AdvanceSeconds(2);
    EXPECT_EQ(window->paid, 0) << answer;
  }
  // Three answers, each given to two requests.
  EXPECT_EQ(log.Count("视频flag"), 6);
}

TEST_P(VideoTest, OtherCommandsAreLoggedAndIgnored) {
  Rewarded* window = MakeWindow();
  admg().ShowVideos(window->PayHand());
  // The last of these is the game's own show command coming back, which must not be taken for an
  // answer.
  for (const char* answer : {R"({"cmd":"7","flag":"1"})", R"({"cmd":"9","flag":"1"})", R"({"cmd":"6"})"}) {
    log.Clear();
    Answer(answer);
    EXPECT_EQ(log.Count(engine::LogLevel::kWarning, "is not one the game acts on"), 1) << answer;
  }
  driver.AdvanceSeconds(2);
  EXPECT_EQ(window->paid, 0);
  EXPECT_TRUE(admg().videoWaiting()) << "the video still waits for its own answer";
}

TEST_P(VideoTest, ANewRequestReplacesTheOneWaiting) {
  Rewarded* first = MakeWindow("first");
  Rewarded* second = MakeWindow("second");
  admg().ShowVideos(first->PayHand());
  // Just one request waits at a time; the first window's callback is dropped, not queued.
  admg().ShowVideos(second->PayHand());
  Closed("1");
  driver.AdvanceSeconds(1.1f);
  EXPECT_EQ(first->paid, 0);
  EXPECT_EQ(second->paid, 1);
}

TEST_P(VideoTest, ARepeatedAnswerPaysOnce) {
  Rewarded* window = MakeWindow();
  admg().ShowVideos(window->PayHand());
  Closed("1");
  Closed("1");
  driver.AdvanceSeconds(1.1f);
  Closed("1");
  driver.AdvanceSeconds(1.1f);
  EXPECT_EQ(window->paid, 1);
  // The request stops waiting at its answer, not at its payment, so the second answer is already
  // refused although nothing has been paid yet; the third makes two warnings.
  EXPECT_EQ(log.Count(engine::LogLevel::kWarning, "no video is waiting"), 2);

  admg().ShowVideos(window->PayHand());
  Closed("1");
  driver.AdvanceSeconds(1.1f);
  EXPECT_EQ(window->paid, 2) << "the next request pays again";
}

TEST_P(VideoTest, AWindowGoneBeforeItsRewardIsNotPaid) {
  struct Case {
    const char* name;
    bool owned;         // the handle names the window as its owner
    bool beforeAnswer;  // gone before the host answers, or between the answer and the timer
  };
  for (const Case c : {Case{"owned, closed after the answer", true, false},
                       Case{"owned, closed before the answer", true, true},
                       Case{"bound method, closed after the answer", false, false}}) {
    int paid = 0;
    Rewarded* window = MakeWindow();
    // The count is kept outside the window, which may no longer exist when it is read.
    window->tally = &paid;
    if (c.owned) {
      admg().ShowVideos(window->PayHand());
    } else {
      admg().ShowVideos(qoro::Bind(window, &Rewarded::Pay));
    }
    if (c.beforeAnswer) engine::Destroy(&window->gameObject());
    Closed("1");
    if (!c.beforeAnswer) engine::Destroy(&window->gameObject());
    driver.AdvanceSeconds(1.5f);
    EXPECT_EQ(paid, 0) << c.name;
    EXPECT_FALSE(admg().videoWaiting()) << c.name;
  }
  Rewarded* window = MakeWindow();
  admg().ShowVideos(window->PayHand());
  Closed("1");
  driver.AdvanceSeconds(1.1f);
  EXPECT_EQ(window->paid, 1) << "a fresh window is still paid";
}

TEST_P(VideoTest, ThePaymentNeedsNoWindowOnlyItsDisplayDoes) {
  struct Case {
    const char* name;
    bool goneBeforeAnswer;
    bool goneAfterAnswer;  // in the second between the answer and the display
  };
  for (const Case c : {Case{"kept open", false, false}, Case{"closed after the answer", false, true},
                       Case{"closed before the answer", true, false}}) {
    int paid = 0;
    int shown = 0;
    Rewarded* window = MakeWindow();
    window->tally = &shown;
    // This form separates the payment, which runs at the answer, from the display, which belongs
    // to the window and comes a second later.
    admg().ShowVideos({[&paid] { ++paid; }, window->PayHand()});
    if (c.goneBeforeAnswer) engine::Destroy(&window->gameObject());
    Closed("1");
    EXPECT_EQ(paid, 1) << c.name << ": paid at the answer";
    driver.AdvanceSeconds(0.3f);
    EXPECT_EQ(shown, 0) << c.name << ": not yet shown";
    if (c.goneAfterAnswer) engine::Destroy(&window->gameObject());
    driver.AdvanceSeconds(1);
    // Expected displays are 1, 0 and 0 for the three cases, while the payment is 1 in each.
    EXPECT_EQ(shown, !c.goneBeforeAnswer && !c.goneAfterAnswer ? 1 : 0)
        << c.name << ": shown a second after the answer, by a window still there";
    Closed("1");
    driver.AdvanceSeconds(1.1f);
    EXPECT_EQ(paid, 1) << c.name << ": once";
  }
}

TEST_P(VideoTest, NotCompletedThenCompletedPaysOnce) {
  int paid = 0;
  Rewarded* window = MakeWindow();
  admg().ShowVideos(
      {[&paid] { ++paid; }, window->PayHand(),
       qoro::util::QoHandActi<>::C(&window->gameObject(), qoro::Bind(window, &Rewarded::Fail))});
  Closed("0");
  driver.AdvanceSeconds(1.1f);
  EXPECT_EQ(paid, 0);
  EXPECT_EQ(window->failed, 1);
  EXPECT_TRUE(admg().videoPayable()) << "the request still waits for a completed answer";
  // The second "0" must not run the failure again, the first "1" pays, and the second "1" finds
  // nothing left to pay.
  Closed("0");
  Closed("1");
  Closed("1");
  driver.AdvanceSeconds(1.1f);
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(window->paid, 1);
  EXPECT_EQ(window->failed, 1) << "the failure runs once";
  EXPECT_FALSE(admg().videoPayable());
}

// Unwatched answers ahead of the real one must not use up the request, and messages behind it must
// not push it out.
TEST_P(VideoTest, AFloodKeepsTheAnswerThatPays) {
  struct Case {
    const char* name;
    int before;  // garbage ahead of the answer in the same frame
    int after;   // and behind it
  };
  for (const Case c : {Case{"answer last", 300, 0}, Case{"answer amid the flood", 200, 300},
                       Case{"answer then a thousand", 0, 1000}}) {
    int paid = 0;
    admg().ShowVideos(bridge::VideoRequest{[&paid] { ++paid; }});
    std::shared_ptr<ExActivityListener> listener = host->listener();
    auto flood = [&] {
      for (int i = 0; i < c.before; ++i)
        listener->sendToSceno(i % 3 == 0 ? R"({"cmd":"8","flag":"0"})" : "x");
      listener->sendToSceno(R"({"cmd":"8","flag":"1"})");
      for (int i = 0; i < c.after; ++i) listener->sendToSceno(R"({"cmd":"9"})");
    };
    if (GetParam()) {
      // Joined before the frame advances, so the whole flood is waiting when that one frame
      // handles it.
      std::thread(flood).join();
    } else {
      flood();
    }
    driver.Advance();
    EXPECT_EQ(paid, 1) << c.name;
    // The totals are 301, 501 and 1001, all above 256, so each case expects a single error line
    // however many messages were dropped.
    EXPECT_EQ(log.Count(engine::LogLevel::kError, "host messages dropped"),
              c.before + c.after + 1 > 256 ? 1 : 0)
        << c.name;
    log.Clear();
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, VideoTest, ::testing::Values(false, true), [](const auto& info) {
  return info.param ? "FromAHostThread" : "FromTheMainThread";
});

}  // namespace
