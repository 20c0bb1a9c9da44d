#pragma once

#include "compui/qo_wind.h"
#include "engine/core/ref.h"

namespace modules::mainui {

// The power offer: one point of power for a rewarded video. Used once.
// Template fields: "_btnSure" (watch the video).
class PowerWindow : public qoro::compui::QoWind {
 public:
  static constexpr const char* PATH = "module/common/PowerWindow";

  static void Describe(engine::ComponentType<PowerWindow>& type);

  void Show();
  // The video was watched to its end.
  void OnVideoOver();

  engine::Ref<qoro::compui::QoBtns> _btnSure;

 protected:
  void InitSet() override;
  void OnHideOver() override;

 private:
  void OnSure(qoro::compui::QoBtns* obj);
};

}  // namespace modules::mainui
