#pragma once

#include "engine/core/ref.h"
#include "modules/common/video_wind.h"
#include "modules/fight/fight_windows.h"

namespace qoro::compui {
class QoBtns;
}

namespace modules::fight::main {

// On a retried level: a magnet that collects one kind of object for a video. The level clock
// waits while it is open; either answer lets it run again.
class PeddleWindow : public common::VideoWind, public FightWindow {
 public:
  static constexpr const char* PATH = "module/fight/PeddleWindow";

  // Template fields: those of QoWind and "_btnSure".
  static void Describe(engine::ComponentType<PeddleWindow>& type);

  void Show() override;
  void OnHideOver() override;

  bool isTrue() const { return _isTrue; }

 protected:
  common::VideoPay VideoReward() override;
  void InitSet() override;

 private:
  engine::Ref<qoro::compui::QoBtns> _btnSure;
  bool _isTrue = false;
};

}  // namespace modules::fight::main
