#pragma once

#include "engine/core/ref.h"
#include "modules/fight/main/rescue_window.h"

namespace qoro::compui {
class QoBtns;
}

namespace modules::fight::main {

// On a retried level: a magnet that collects one kind of object for a video. The level clock
// waits while it is open; either answer lets it run again.
class PeddleWindow : public RescueWindow {
 public:
  PeddleWindow() : RescueWindow("czyh") {}

  static constexpr const char* PATH = "module/fight/PeddleWindow";

  // Template fields: those of QoWind and "_btnSure".
  static void Describe(engine::ComponentType<PeddleWindow>& type);

  void Show() override;
  void OnHideOver() override;

 protected:
  void InitSet() override;

 private:
  engine::Ref<qoro::compui::QoBtns> _btnSure;
};

}  // namespace modules::fight::main
