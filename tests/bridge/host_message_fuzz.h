#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "bridge/admg.h"
#include "bridge/ex_activity_listener.h"
#include "bridge/host_player.h"
#include "engine/core/headless_driver.h"
#include "engine/core/log.h"
#include "framework/util/qo_hand_acti.h"
#include "tests/bridge/bridge_fixture.h"

namespace glint_test {

// One bridge fed arbitrary host messages, both ways they can come: straight to the handler and
// through the listener's queue, with a video always waiting and a second of frames now and then
// so delayed rewards fire. Whatever the bytes, nothing may crash or leak.
class HostMessageFuzz {
 public:
  HostMessageFuzz() {
    previous_ = engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    driver_.runtime().Get<bridge::HostPlayer>().SetCurrentActivity(host_);
    window_ = driver_.scene().CreateObject("window")->AddComponent<Rewarded>();
    driver_.runtime().Get<ADMG>();
  }
  ~HostMessageFuzz() { engine::Log::SetSink(std::move(previous_)); }

  void Feed(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    ADMG& admg = driver_.runtime().Get<ADMG>();
    if (!admg.videoWaiting()) admg.ShowVideos(window_->PayHand());
    admg.ReceiveJavaMessage(text);
    host_->listener()->sendToSceno(text);
    driver_.Advance();
    if (++fed_ % 64 == 0) driver_.AdvanceSeconds(1.1f);
  }

  int paid() const { return window_->paid; }

 private:
  engine::Log::Sink previous_;
  engine::HeadlessDriver driver_;
  std::shared_ptr<RecordingHost> host_ = std::make_shared<RecordingHost>();
  Rewarded* window_ = nullptr;
  int fed_ = 0;
};

}  // namespace glint_test
