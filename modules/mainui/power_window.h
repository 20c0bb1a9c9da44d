#pragma once

#include "engine/core/ref.h"
#include "modules/common/video_wind.h"

namespace modules::mainui {

// The power offer: one point of power for a rewarded video. Used once.
// Template fields: "_btnSure" (watch the video).
class PowerWindow : public common::VideoWind {
 public:
  static constexpr const char* PATH = "module/common/PowerWindow";

  static void Describe(engine::ComponentType<PowerWindow>& type);

  void Show();

  engine::Ref<qoro::compui::QoBtns> _btnSure;

 protected:
  common::VideoPay VideoReward() override;
  qoro::compui::QoBtns* VideoButton() const override { return _btnSure.Get(); }
};

}  // namespace modules::mainui
