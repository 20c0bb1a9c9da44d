#pragma once

#include "engine/core/ref.h"
#include "modules/fight/main/rescue_window.h"

namespace qoro::compui {
class QoBtns;
}

namespace modules::fight::main {

// The clock ran out: 60 more seconds for a video. Closing it any other way declines, and the
// level restarts.
class TimeOverWindow : public RescueWindow {
 public:
  TimeOverWindow() : RescueWindow("yxyc") {}

  static constexpr const char* PATH = "module/fight/TimeOverWindow";

  // Template fields: those of QoWind and "_btnADAD".
  static void Describe(engine::ComponentType<TimeOverWindow>& type);

  void Show() override;
  void OnHideOver() override;

 protected:
  void InitSet() override;

 private:
  engine::Ref<qoro::compui::QoBtns> _btnADAD;
};

}  // namespace modules::fight::main
