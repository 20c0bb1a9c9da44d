#pragma once

#include <functional>
#include <memory>
#include <optional>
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

namespace bridge {

// One rewarded-video request: the reward, and what the window that asked shows of it.
//
// The late-answer rule: the reward belongs to the player, not to the window. `pay` runs once,
// at the host's first "watched to the end" answer, whatever became of the window by then (closed,
// closing, destroyed), so it reads and writes saved data or sends notifications, never the
// window itself. `succ`, the window's own display of the reward (closing, an effect, a list of
// what was won), runs one second after that answer and only while its owner lives. A "not
// completed" answer pays nothing and closes nothing: the request keeps waiting for a completed
// one (it runs `fail`, once, while its owner lives). A later request replaces one still waiting.
struct VideoRequest {
  std::function<void()> pay = {};
  std::shared_ptr<qoro::util::QoHand> succ = nullptr;
  std::shared_ptr<qoro::util::QoHand> fail = nullptr;
};

}  // namespace bridge

// The game's only door to its host application: rewarded videos, interstitials, the banner,
// the privacy dialog and analytics go out as small JSON messages; the host's answers come back
// through an ExActivityListener. Main thread only. One per runtime, a subsystem made on first use
// (runtime.Get<bridge::ADMG>()): it registers its listener with the host and sends the ready message, each
// once.
//
// A window asks for a video with what it pays and what it shows (bridge::VideoRequest):
//   runtime().Get<ADMG>().ShowVideos({[uuid = _UUID] { DB::tool->Change(uuid, 2); },
//                                      QoHandActi<>::C(&gameObject(), qoro::Bind(this, &MyWind::OnVideo))});
// The reward is paid at the answer; the display follows one second later while the window
// lives. A request is paid at most once; a new request replaces one still waiting.
class ADMG final : public engine::Subsystem {
 public:
  explicit ADMG(engine::Runtime& runtime);
  ~ADMG() override;
  ADMG(const ADMG&) = delete;
  ADMG& operator=(const ADMG&) = delete;

  void ShowVideos(bridge::VideoRequest request);
  // A request whose whole reward is its owner's display (nothing paid without the window).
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

  // A rewarded video was asked for and the host has not answered it yet.
  bool videoWaiting() const { return _waiting; }
  // The latest request can still be paid: asked for, and no completed answer yet.
  bool videoPayable() const { return _request.has_value(); }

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
  // The request waiting for its completed answer, until paid or replaced.
  std::optional<bridge::VideoRequest> _request;
  bool _waiting = false;
};
