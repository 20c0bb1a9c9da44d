#pragma once

#include <functional>
#include <string>

#include "compui/qo_wind.h"
#include "framework/core/delegate.h"
#include "modules/common/once_wind.h"

namespace qoro::compui {
class QoBtns;
}

namespace modules::common {

// What a watched video pays, decided at the click.
struct VideoPay {
  // The analytics event sent with the payment ("" sends none).
  std::string analyse;
  // The reward, run once at the host's first completed answer inside one save group, so what it
  // writes reaches the saved data together. It reads and writes saved data or sends
  // notifications; it never touches the window, which may be gone by then.
  std::function<void()> pay;
  // A rescue is the window's own answer, reported as it closes: it pays only while the window
  // is open and not closing (a player who declined first is not rescued after), and `pay` may
  // then touch the window.
  bool rescue = false;
};

// The late-answer rule, in one place (bridge::VideoRequest states it): asks the host for a
// rewarded video; the first completed answer sends the analytics line and pays, whatever became
// of `owner` (a rescue only while `owner` is open); `shown` runs one second later, only while
// `owner` lives. A not-completed answer pays nothing and the request keeps waiting.
void OfferVideo(qoro::compui::QoWind* rescuer, const engine::Object& owner, VideoPay offer,
                qoro::Delegate<void()> shown);

// The base of windows that offer something for a video. It wires the window's own video button,
// asks for the video with the late-answer rule above, sends the analytics line, pays inside one
// save group and closes; used once, it is destroyed when its close fade ends. A window names its
// button (VideoButton), says what it pays (VideoReward) and, if it shows more than closing,
// overrides OnVideoOver.
class VideoWind : public OnceWind {
 public:
  // The click of the video button: asks for the video, unless OfferNow says no.
  void OnOffer(qoro::compui::QoBtns* obj);
  // One second after a completed answer, while the window lives: closes it unless it is closing.
  virtual void OnVideoOver();

 protected:
  // Wires VideoButton(); a window with InitSet of its own ends with this one.
  void InitSet() override;
  // The window's own video button, a template field.
  virtual qoro::compui::QoBtns* VideoButton() const = 0;
  // At the click, before the request: false asks for no video (the window said why, or has
  // nothing left to pay).
  virtual bool OfferNow() { return true; }
  // What a watched video pays; asked at each click.
  virtual VideoPay VideoReward() = 0;
};

}  // namespace modules::common
