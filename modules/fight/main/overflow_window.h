#pragma once

#include "engine/core/ref.h"
#include "framework/notf.h"
#include "modules/fight/main/rescue_window.h"

namespace modules::fight::main {

// The collect bar is full: continue by video (the bar gives its objects back to the field) or
// decline (the level restarts, paying power). Neither the back key nor the mask closes it.
class OverflowWindow : public RescueWindow {
 public:
  OverflowWindow() : RescueWindow("mangejixu", mvc::Notf::FIGHT_OVERFLOW_Y, mvc::Notf::FIGHT_OVERFLOW_N) {}

  static constexpr const char* PATH = "module/fight/OverflowWindow";

  // Template fields: those of QoWind and "_btnSure", "_btnGoon".
  static void Describe(engine::ComponentType<OverflowWindow>& type);

  void Show() override;
  void Hide(qoro::compui::QoBtns* evt);

 protected:
  void InitSet() override;
  qoro::compui::QoBtns* VideoButton() const override { return _btnGoon.Get(); }

 private:
  engine::Ref<qoro::compui::QoBtns> _btnSure;
  engine::Ref<qoro::compui::QoBtns> _btnGoon;
};

}  // namespace modules::fight::main
