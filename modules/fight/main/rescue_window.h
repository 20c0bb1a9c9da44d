#pragma once

#include <string>

#include "modules/common/video_wind.h"
#include "modules/fight/fight_windows.h"

namespace modules::fight::main {

// A rescue offered for a video (overflow, time over, the peddle's magnet): a watched video
// turns the window's answer to yes while it is open and not closing; closing it any other way
// says no. The answer goes to the play module as the window closes, as one of two
// notifications.
class RescueWindow : public common::VideoWind, public FightWindow {
 public:
  bool isTrue() const { return _isTrue; }

  // Shown with the answer no, until a video says yes.
  void Show() override;
  // Sends the answer, then the window goes.
  void OnHideOver() override;

 protected:
  // `analyse`: the analytics prefix of a rescue taken (the level is appended); `yes` and `no`:
  // the notifications of the two answers.
  RescueWindow(const char* analyse, const char* yes, const char* no)
      : _analyse(analyse), _yes(yes), _no(no) {}

  // The rescue is due as soon as the video was watched, even if the player closes the window
  // in the second before it shows; a window already closing has nothing left to rescue.
  common::VideoPay VideoReward() override;

  bool _isTrue = false;

 private:
  std::string _analyse;
  const char* _yes;
  const char* _no;
};

}  // namespace modules::fight::main
