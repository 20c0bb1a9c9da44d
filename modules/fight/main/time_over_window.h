#pragma once

#include "engine/core/ref.h"
#include "framework/notf.h"
#include "modules/fight/main/rescue_window.h"

namespace modules::fight::main {

// The clock ran out: 60 more seconds for a video. Closing it any other way declines, and the
// level restarts.
class TimeOverWindow : public RescueWindow {
 public:
  TimeOverWindow() : RescueWindow("yxyc", mvc::Notf::TIME_OVER_Y, mvc::Notf::TIME_OVER_N) {}

  static constexpr const char* PATH = "module/fight/TimeOverWindow";

  // Template fields: those of QoWind and "_btnADAD".
  static void Describe(engine::ComponentType<TimeOverWindow>& type);

 protected:
  qoro::compui::QoBtns* VideoButton() const override { return _btnADAD.Get(); }

 private:
  engine::Ref<qoro::compui::QoBtns> _btnADAD;
};

}  // namespace modules::fight::main
