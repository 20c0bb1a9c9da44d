#pragma once

#include "engine/core/ref.h"
#include "framework/notf.h"
#include "modules/fight/main/rescue_window.h"

namespace modules::fight::main {

// On a retried level: a magnet that collects one kind of object for a video. The level clock
// waits while it is open; either answer lets it run again.
class PeddleWindow : public RescueWindow {
 public:
  PeddleWindow() : RescueWindow("czyh", mvc::Notf::FIGHT_PEDDLE_Y, mvc::Notf::FIGHT_PEDDLE_N) {}

  static constexpr const char* PATH = "module/fight/PeddleWindow";

  // Template fields: those of QoWind and "_btnSure".
  static void Describe(engine::ComponentType<PeddleWindow>& type);

  void Show() override;
  void OnHideOver() override;

 protected:
  qoro::compui::QoBtns* VideoButton() const override { return _btnSure.Get(); }

 private:
  engine::Ref<qoro::compui::QoBtns> _btnSure;
};

}  // namespace modules::fight::main
