#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "bridge/admg.h"
#include "bridge/ex_activity_listener.h"
#include "bridge/host_activity.h"
#include "bridge/host_player.h"
#include "engine/core/game_object.h"
#include "engine/core/headless_driver.h"
#include "engine/core/log.h"
#include "framework/util/qo_hand_acti.h"

namespace glint_test {

// A host that writes down each call the game makes, in order, and answers only when told.
class RecordingHost final : public bridge::HostActivity {
 public:
  void setListener(std::shared_ptr<ExActivityListener> listener) override {
    std::lock_guard lock(mutex_);
    calls_.push_back("setListener");
    listener_ = std::move(listener);
  }
  void receiveScenoMessage(const std::string& text) override {
    std::lock_guard lock(mutex_);
    calls_.push_back(text);
  }

  std::vector<std::string> calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
  }
  std::shared_ptr<ExActivityListener> listener() const {
    std::lock_guard lock(mutex_);
    return listener_;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<std::string> calls_;
  std::shared_ptr<ExActivityListener> listener_;
};

// Counts the rewards it is paid.
struct Rewarded : engine::Component {
  int paid = 0;
  int failed = 0;
  int* tally = nullptr;  // also counted here, readable once the window is gone
  void Pay() {
    ++paid;
    if (tally != nullptr) ++*tally;
  }
  void Fail() { ++failed; }
  std::shared_ptr<qoro::util::QoHand> PayHand() {
    return qoro::util::QoHandActi<>::C(&gameObject(), qoro::Bind(this, &Rewarded::Pay));
  }
};

// A headless runtime whose bridge talks to a RecordingHost. With `threaded`, every host answer
// is sent from a thread of its own, as a phone's host would.
class BridgeTest : public ::testing::Test {
 protected:
  explicit BridgeTest(bool threaded = false) : threaded_(threaded) {
    driver.runtime().Get<bridge::HostPlayer>().SetCurrentActivity(host);
  }

  ADMG& admg() { return driver.runtime().Get<ADMG>(); }
  Rewarded* MakeWindow(const char* name = "window") {
    return driver.scene().CreateObject(name)->AddComponent<Rewarded>();
  }

  // The host answers; the bridge takes it in the next frame.
  void Answer(const std::string& text) {
    std::shared_ptr<ExActivityListener> listener = host->listener();
    ASSERT_TRUE(listener) << "the bridge registers its listener when made";
    if (threaded_) {
      std::thread([&] { listener->sendToSceno(text); }).join();
    } else {
      listener->sendToSceno(text);
    }
    driver.Advance();
  }
  void Closed(const char* flag) {
    std::string message = R"({"cmd":"8","flag":")";
    message += flag;
    message += "\"}";
    Answer(message);
  }

  engine::LogCapture log;
  engine::HeadlessDriver driver;
  std::shared_ptr<RecordingHost> host = std::make_shared<RecordingHost>();

 private:
  bool threaded_;
};

}  // namespace glint_test
