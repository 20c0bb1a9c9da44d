/*
 * Exercises the bridge with answers that arrive from another thread. Requests go out through ADMG,
 * the scripted host answers in real time, and the results show in the window's counters or the log
 * once the main thread has run frames. Two clocks are therefore at work: AdvanceUntil runs them
 * together where an answer is expected, and a plain sleep followed by frames covers the case where
 * none should come.
 */
#include "bridge/scripted_host.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "bridge/admg.h"
#include "bridge/host_player.h"
#include "tests/bridge/bridge_fixture.h"

namespace {

using bridge::ScriptedHost;
using glint_test::Rewarded;
using namespace std::chrono_literals;

using BridgeTestOnThreads = glint_test::BridgeTest;

// Frames on the simulated clock while the host's thread answers in real time, until `done`
// or a generous wall-clock bound.
template <class Done>
bool AdvanceUntil(engine::HeadlessDriver& driver, Done done) {
  const auto give_up = std::chrono::steady_clock::now() + 10s;
  while (!done()) {
    if (std::chrono::steady_clock::now() > give_up) return false;
    driver.Advance();
    // Simulated frames cost little real time, so the pause leaves the other thread room to answer
    // between them.
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

// The window belongs to the driver's scene, so the raw pointer holds only while the run lives.
struct ScriptedRun {
  explicit ScriptedRun(ScriptedHost::Mode mode) : host(std::make_shared<ScriptedHost>(mode, 1ms)) {
    driver.runtime().Get<bridge::HostPlayer>().SetCurrentActivity(host);
    window = driver.scene().CreateObject("window")->AddComponent<Rewarded>();
  }
  engine::HeadlessDriver driver;
  std::shared_ptr<ScriptedHost> host;
  Rewarded* window;
};

TEST(ScriptedHost, WatchPaysAndSkipDoesNotFromItsOwnThread) {
  for (ScriptedHost::Mode mode : {ScriptedHost::Mode::kWatch, ScriptedHost::Mode::kSkip}) {
    ScriptedRun run(mode);
    for (int video = 1; video <= 3; ++video) {
      // Both outcomes pay, so the count must reach 3 in either mode: a lost callback leaves it
      // short and a doubled one overshoots.
      run.driver.runtime().Get<ADMG>().ShowVideos(run.window->PayHand(), run.window->PayHand());
      ASSERT_TRUE(AdvanceUntil(run.driver, [&] { return !run.driver.runtime().Get<ADMG>().videoWaiting(); }));
      run.driver.AdvanceSeconds(1.1f);
    }
    const bool watch = mode == ScriptedHost::Mode::kWatch;
    EXPECT_EQ(run.host->answered(), 3);
    EXPECT_EQ(run.window->paid, 3) << (watch ? "watched: paid by the success"
                                             : "skipped: paid by the failure");
  }
}

TEST(ScriptedHost, SkipRunsTheFailureOnlyAndSilentNeverAnswers) {
  ScriptedRun skip(ScriptedHost::Mode::kSkip);
  skip.driver.runtime().Get<ADMG>().ShowVideos(qoro::Bind(skip.window, &Rewarded::Pay),
                                               qoro::Bind(skip.window, &Rewarded::Fail));
  ASSERT_TRUE(AdvanceUntil(skip.driver, [&] { return skip.window->failed == 1; }));
  skip.driver.AdvanceSeconds(1.1f);
  EXPECT_EQ(skip.window->paid, 0);

  ScriptedRun silent(ScriptedHost::Mode::kSilent);
  silent.driver.runtime().Get<ADMG>().ShowVideos(silent.window->PayHand());
  // Real time passes first, 20 times the 1 ms given to the host, and then frames, so an answer
  // sent by mistake would show.
  std::this_thread::sleep_for(20ms);
  silent.driver.AdvanceSeconds(2);
  EXPECT_EQ(silent.host->answered(), 0);
  EXPECT_TRUE(silent.driver.runtime().Get<ADMG>().videoWaiting());
  EXPECT_EQ(silent.host->received(),
            (std::vector<std::string>{R"({"cmd":"2","exit":"0"})", R"({"cmd":"6"})"}));
}

TEST(HostPlayer, TheRuntimesHostOptionChoosesTheScriptedMode) {
  struct Case {
    const char* option;
    ScriptedHost::Mode mode;
  };
  for (const Case& c :
       {Case{"", ScriptedHost::Mode::kWatch}, Case{"watch", ScriptedHost::Mode::kWatch},
        Case{"skip", ScriptedHost::Mode::kSkip}, Case{"silent", ScriptedHost::Mode::kSilent}}) {
    engine::RuntimeOptions options;
    options.host = c.option;
    engine::HeadlessDriver driver(options);
    driver.runtime().Get<ADMG>();
    auto* host =
        dynamic_cast<ScriptedHost*>(driver.runtime().Get<bridge::HostPlayer>().currentActivity().get());
    ASSERT_NE(host, nullptr) << c.option;
    EXPECT_EQ(host->mode(), c.mode) << c.option;
  }
}

// Answers pouring in from a host thread while the main thread runs frames: each is handed
// over once, in order.
TEST_F(BridgeTestOnThreads, AnswersSentWhileFramesRunArriveOnceEachInOrder) {
  admg();
  std::shared_ptr<ExActivityListener> listener = host->listener();
  constexpr int kSent = 300;
  // The sender holds back at 64 unhandled messages: with none handled it sends 0 to 63, then waits
  // until the first has been logged.
  constexpr int kAhead = 64;  // well under the queue's cap, however slow the frames
  std::atomic<int> handled = 0;
  // The listener is captured by value, which keeps it alive for the thread. `handled` is shared by
  // reference and written only by the main thread.
  std::jthread sender([&, listener] {
    for (int i = 0; i < kSent; ++i) {
      while (i - handled.load() >= kAhead) std::this_thread::sleep_for(100us);
      listener->sendToSceno(R"({"cmd":")" + std::to_string(100 + i) + "\"}");
    }
  });
  ASSERT_TRUE(AdvanceUntil(driver, [&] {
    handled = log.Count("is not one the game acts on");
    return handled.load() >= kSent;
  }));
  sender.join();
  EXPECT_EQ(log.Count("host messages dropped"), 0);
  // Commands run from 100 to 399 with one log line each. A missing, repeated or swapped one breaks
  // the match, and the fixed three digits keep a number from matching inside a longer one.
  int next = 100;
  for (const engine::LogCapture::Line& line : log.lines()) {
    if (line.text.find("is not one the game acts on") == std::string::npos) continue;
    EXPECT_NE(line.text.find("command " + std::to_string(next++)), std::string::npos) << line.text;
  }
  EXPECT_EQ(next, 100 + kSent);
}

}  // namespace
