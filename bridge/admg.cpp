/*
 * Turns the game's calls into command messages for the host activity, and the host's answers back
 * into calls on the waiting video request. Outgoing calls meet in Send. Incoming text is queued by
 * the listener, drained by OnInput and filtered by ReceiveJavaMessage, which passes only the
 * video-closed command on to OnVideoClosed. _request and _waiting carry the state from ShowVideos
 * to that answer: any answer to a stored request ends _waiting, but only a completed one takes
 * _request away.
 */
#include "bridge/admg.h"

#include "bridge/const.h"
#include "bridge/ex_activity_listener.h"
#include "bridge/host_activity.h"
#include "bridge/host_player.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "framework/util/qo_hand_acti.h"
#include "framework/util/qo_time.h"

namespace {

using qoro::util::QoHand;
using qoro::util::QoHandActi;
using qoro::util::QoTime;

// Enough of a bad message for the log to show which one it was, fit for a log line.
std::string Preview(const std::string& text) {
  constexpr std::size_t kPreview = 160;
  return bridge::LogSafe(text.size() <= kPreview ? text : text.substr(0, kPreview) + "...");
}

std::string Cmd(int code) { return std::to_string(code); }

}  // namespace

ADMG::ADMG(engine::Runtime& runtime) {
  engine::Log::Info("初始化广告");
  _jc = &runtime.Get<bridge::HostPlayer>();
  _jo = _jc->currentActivity();
  _listener = std::make_shared<ExActivityListener>();
  if (_jo) {
    _jo->setListener(_listener);
  } else {
    engine::Log::Error("host bridge: no host activity; videos are never answered");
  }
  // Goes last, once the listener is registered, so a host that replies to the ready message at
  // once already has somewhere to deliver.
  Send({{"cmd", Cmd(Const::NATIVE_CMD_INIT_AD)}, {"exit", Const::forceToExit ? "1" : "0"}});
}

ADMG::~ADMG() = default;

// Without a host activity the message is dropped and the caller isn't told, so ShowVideos still
// stores a request then.
void ADMG::Send(const bridge::Members& dic) {
  if (_jo) _jo->receiveScenoMessage(bridge::WriteHostMessage(dic));
}

void ADMG::ShowVideos(bridge::VideoRequest request) {
  engine::Log::Info("显示视频");
  // Stored before the message goes out, so the request is in place when its answer is handled. A
  // request still here is overwritten and its remaining callbacks are dropped uncalled.
  _request = std::move(request);
  _waiting = true;
  Send({{"cmd", Cmd(Const::CMD_SHOW_VIEDO)}});
}

void ADMG::ShowVideos(std::shared_ptr<QoHand> succ, std::shared_ptr<QoHand> fail) {
  ShowVideos(bridge::VideoRequest{{}, std::move(succ), std::move(fail)});
}

// An empty delegate becomes a null hand, which OnVideoClosed skips instead of scheduling a display
// that does nothing.
void ADMG::ShowVideos(qoro::Delegate<void()> succ, qoro::Delegate<void()> fail) {
  ShowVideos(succ ? QoHandActi<>::C(std::move(succ)) : nullptr,
             fail ? QoHandActi<>::C(std::move(fail)) : nullptr);
}

void ADMG::ShowInsert() {
  engine::Log::Info("显示插屏");
  Send({{"cmd", Cmd(Const::CMD_SHOW_INTERSTITIAL)}});
}

void ADMG::ShowBanner() {
  engine::Log::Info("显示横幅");
  Send({{"cmd", Cmd(Const::CMD_SHOW_BANNER)}});
}

void ADMG::HideBanner() {
  engine::Log::Info("隐藏横幅");
  Send({{"cmd", Cmd(Const::CMD_HIDE_BANNER)}});
}

void ADMG::ShowPriv() {
  engine::Log::Info("显示隐私协议");
  Send({{"cmd", Cmd(Const::CMD_SHOW_PRIV)}});
}

void ADMG::Analyse(const std::string& ID, const std::string& key, const std::string& value) {
  engine::Log::Info("统计事件");
  Send({{"cmd", Cmd(Const::CMD_ANALYSE)}, {"ID", ID}, {"Key", key}, {"Value", value}});
}

void ADMG::OnInput() {
  for (ExActivityListener::Arrival& arrival : _listener->TakeArrivals()) {
    if (arrival.refusedBytes > 0) {
      engine::Log::Error("host message of {} bytes refused: longer than {} bytes: {}...",
                         arrival.refusedBytes, ExActivityListener::kMaxMessageBytes,
                         bridge::LogSafe(arrival.text));
      continue;
    }
    engine::Log::Info("=============={}", bridge::LogSafe(arrival.text));
    ReceiveJavaMessage(arrival.text);
  }
  if (std::size_t dropped = _listener->TakeDropped()) {
    engine::Log::Error("{} host messages dropped: more than {} waited in one frame", dropped,
                       ExActivityListener::kMaxWaiting);
  }
}

void ADMG::ReceiveJavaMessage(const std::string& mess) {
  // The listener has its own limit, but this method is public and may be called without OnInput,
  // so the size is checked here too.
  if (mess.size() > ExActivityListener::kMaxMessageBytes) {
    engine::Log::Error("host message of {} bytes refused: longer than {} bytes: {}", mess.size(),
                       ExActivityListener::kMaxMessageBytes, Preview(mess));
    return;
  }
  engine::Log::Info("收到广告回调{}", bridge::LogSafe(mess));
  bridge::HostMessage message = bridge::ReadHostMessage(mess);
  switch (message.kind) {
    case bridge::HostMessage::Kind::kObject:
      break;
    case bridge::HostMessage::Kind::kNull:
      engine::Log::Error("======================ReceiveJavaMessage erro {}", bridge::LogSafe(mess));
      return;
    default:
      engine::Log::Error("host message ignored, {}: {}", bridge::LogSafe(message.problem), Preview(mess));
      return;
  }
  const std::string* cmd = message.Find("cmd");
  if (cmd == nullptr) {
    engine::Log::Warn("host message ignored, it has no \"cmd\": {}", Preview(mess));
    return;
  }
  std::optional<int> code = bridge::ReadCommand(*cmd);
  if (!code) {
    engine::Log::Error("host message ignored, \"cmd\" '{}' is not an integer: {}", Preview(*cmd),
                       Preview(mess));
    return;
  }
  // Other valid codes stop here: 9, an interstitial closed, only leaves a warning, as no state
  // here waits for it.
  if (*code != Const::CMD_CLOSE_VIEDO) {
    engine::Log::Warn("host message ignored, command {} is not one the game acts on", *code);
    return;
  }
  OnVideoClosed(message);
}

void ADMG::OnVideoClosed(const bridge::HostMessage& message) {
  const std::string* flag = message.Find(Const::FLAG);
  engine::Log::Info("视频flag{}", flag != nullptr ? bridge::LogSafe(*flag) : "");
  if (!_request) {
    engine::Log::Warn("video answer ignored: no video is waiting (answered already)");
    return;
  }
  _waiting = false;
  // A missing flag counts as not completed. After "0" and then "1", the first answer runs fail and
  // leaves _request in place, and the second pays.
  if (flag == nullptr || *flag != Const::FLAG_TRUE) {
    // Not completed: nothing is paid and nothing closes; a completed answer may still follow.
    std::shared_ptr<QoHand> fail = std::exchange(_request->fail, nullptr);
    // fail has already left the request, so a second "0" runs nothing, and a ShowVideos called
    // from inside fail can replace _request freely.
    if (fail && fail->Alive()) fail->Invoke();
    return;
  }
  // Paid now, whatever became of the window; the request goes, so nothing pays twice.
  bridge::VideoRequest request = *std::exchange(_request, std::nullopt);
  if (request.pay) request.pay();
  std::shared_ptr<QoHand> succ = std::move(request.succ);
  if (!succ) return;
  const engine::Object* owner = succ->targ.Get();
  QoTime::Ins().OnceTimer(1, QoHandActi<>::C(owner, qoro::Delegate<void()>([this, succ] { OnSucc(succ); })),
                          QoTime::UPDATE);
}

void ADMG::OnSucc(const std::shared_ptr<QoHand>& succ) {
  // Asked again at run time, because a window alive at the answer can be gone a second later; pay
  // has run by then.
  if (!succ->Alive()) {
    engine::Log::Info("video display dropped: the window that asked for it is gone");
    return;
  }
  succ->Invoke();
}
