#pragma once

#include <memory>
#include <string>

#include "bridge/host_message.h"
#include "engine/core/subsystem.h"
#include "framework/core/delegate.h"
#include "framework/util/qo_hand.h"

namespace engine {
class Runtime;
}
namespace bridge {
class HostActivity;
class HostPlayer;
}  // namespace bridge
class ExActivityListener;

// The game's only door to its host application: rewarded videos, interstitials, the banner,
// the privacy dialog and analytics go out as small JSON messages; the host's answers come back
// through an ExActivityListener. Main thread only. One per runtime, made on first use of Ins():
// it registers its listener with the host and sends the ready message, each once.
//
// A window asks for a video and is paid in its success callback, one second after the host
// says the video was watched to the end:
//   ADMG::Ins().ShowVideos(QoHandActi<>::C(&gameObject(), qoro::Bind(this, &MyWind::OnVideo)));
// A callback whose owner or receiver is gone by then is dropped. Each request is answered at
// most once; a new request replaces one still waiting.
class ADMG final : public engine::Subsystem {
 public:
  explicit ADMG(engine::Runtime& runtime);
  ~ADMG() override;
  ADMG(const ADMG&) = delete;
  ADMG& operator=(const ADMG&) = delete;

  // The current runtime's bridge, made on first use.
  static ADMG& Ins();

  void ShowVideos(std::shared_ptr<qoro::util::QoHand> succ = nullptr,
                  std::shared_ptr<qoro::util::QoHand> fail = nullptr);
  void ShowVideos(qoro::Delegate<void()> succ, qoro::Delegate<void()> fail = {});
  void ShowInsert();
  void ShowBanner();
  void HideBanner();
  void ShowPriv();
  void Analyse(const std::string& ID, const std::string& key = "key", const std::string& value = "value");

  // Acts on one host message. Bad messages are logged once, with what was wrong, and ignored.
  void ReceiveJavaMessage(const std::string& mess);

  // A rewarded video was asked for and has not been answered yet.
  bool videoWaiting() const { return _waiting; }

  // Hands the host's answers that arrived since the last frame to the main thread.
  engine::SubsystemPhase phase() const override { return engine::SubsystemPhase::kPlatform; }
  void OnInput() override;

 private:
  void Send(const bridge::Members& dic);
  void OnVideoClosed(const bridge::HostMessage& message);
  void OnSucc(const std::shared_ptr<qoro::util::QoHand>& succ);

  bridge::HostPlayer* _jc = nullptr;
  std::shared_ptr<bridge::HostActivity> _jo;
  std::shared_ptr<ExActivityListener> _listener;
  std::shared_ptr<qoro::util::QoHand> _onADSucc;
  std::shared_ptr<qoro::util::QoHand> _onADFail;
  bool _waiting = false;
};
