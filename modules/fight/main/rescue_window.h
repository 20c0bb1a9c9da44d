#pragma once

#include <string>

#include "modules/common/open_window.h"
#include "modules/common/video_wind.h"
#include "modules/fight/fight_windows.h"

namespace modules::fight::main {

// A rescue offered for a video (overflow, time over, the peddle's magnet): a watched video
// turns the window's answer to yes while it is open and not closing; closing it any other way
// says no. Each window sends its answer as it closes (isTrue) and names its analytics prefix.
class RescueWindow : public common::VideoWind, public FightWindow {
 public:
  bool isTrue() const { return _isTrue; }

 protected:
  // `analyse`: the analytics prefix of a rescue taken; the level is appended.
  explicit RescueWindow(const char* analyse) : _analyse(analyse) {}

  // The rescue is due as soon as the video was watched, even if the player closes the window
  // in the second before it shows; a window already closing has nothing left to rescue.
  common::VideoPay VideoReward() override {
    return {_analyse + common::LevsText(), [this] { _isTrue = true; }, true};
  }

  bool _isTrue = false;

 private:
  std::string _analyse;
};

}  // namespace modules::fight::main
