#pragma once

#include "engine/core/ref.h"
#include "modules/common/video_wind.h"
#include "modules/fight/fight_windows.h"

namespace qoro::compui {
class QoBtns;
}

namespace modules::fight::main {

// The clock ran out: 60 more seconds for a video. Closing it any other way declines, and the
// level restarts.
class TimeOverWindow : public common::VideoWind, public FightWindow {
 public:
  static constexpr const char* PATH = "module/fight/TimeOverWindow";

  // Template fields: those of QoWind and "_btnADAD".
  static void Describe(engine::ComponentType<TimeOverWindow>& type);

  void Show() override;
  void OnHideOver() override;

  bool isTrue() const { return _isTrue; }

 protected:
  common::VideoPay VideoReward() override;
  void InitSet() override;

 private:
  engine::Ref<qoro::compui::QoBtns> _btnADAD;
  bool _isTrue = false;
};

}  // namespace modules::fight::main
