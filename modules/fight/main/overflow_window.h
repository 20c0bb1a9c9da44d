#pragma once

#include "engine/core/ref.h"
#include "modules/fight/main/rescue_window.h"

namespace qoro::compui {
class QoBtns;
}

namespace modules::fight::main {

// The collect bar is full: continue by video (the bar gives its objects back to the field) or
// decline (the level restarts, paying power). Neither the back key nor the mask closes it.
class OverflowWindow : public RescueWindow {
 public:
  OverflowWindow() : RescueWindow("mangejixu") {}

  static constexpr const char* PATH = "module/fight/OverflowWindow";

  // Template fields: those of QoWind and "_btnSure", "_btnGoon".
  static void Describe(engine::ComponentType<OverflowWindow>& type);

  void Show() override;
  void Hide(qoro::compui::QoBtns* evt);
  void OnHideOver() override;

 protected:
  void InitSet() override;

 private:
  engine::Ref<qoro::compui::QoBtns> _btnSure;
  engine::Ref<qoro::compui::QoBtns> _btnGoon;
};

}  // namespace modules::fight::main
