#pragma once

#include "engine/core/ref.h"
#include "framework/core/delegate.h"
#include "modules/common/video_wind.h"

namespace engine {
class Image;
}

namespace qoro::compui {
class QoBtns;
}

namespace modules::fight::main {

// A used-up tool for a video: the video adds one and the caller uses it at once. The level
// clock waits while the window is open.
class AidWindow : public common::VideoWind {
 public:
  static constexpr const char* PATH = "module/fight/AidWindow";

  // Template fields: those of QoWind and "_imgIcon", "_btnSure".
  static void Describe(engine::ComponentType<AidWindow>& type);

  void Show(int UUID, qoro::Delegate<void()> call);
  void OnHideOver() override;

  int UUID() const { return _UUID; }

 protected:
  common::VideoPay VideoReward() override;
  qoro::compui::QoBtns* VideoButton() const override { return _btnSure.Get(); }

 private:
  engine::Ref<engine::Image> _imgIcon;
  engine::Ref<qoro::compui::QoBtns> _btnSure;
  int _UUID = 0;
  qoro::Delegate<void()> _call;
};

}  // namespace modules::fight::main
