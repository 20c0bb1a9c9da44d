#pragma once

#include "engine/core/ref.h"
#include "modules/common/video_wind.h"

namespace engine {
class RawImage;
}

namespace qoro::compui {
class QoBtns;
}

namespace modules::mainui {

// The purchase of one locked skin: its picture and a button that unlocks it for one watched
// video. Used once: destroyed when hidden.
class GetSkinWindow : public common::VideoWind {
 public:
  static constexpr const char* PATH = "module/mainui/GetSkinWindow";
  static constexpr const char* SKIN = "module/skin/bg";

  // Template fields: those of QoWind and "_btnADAD", "_imgSkin".
  static void Describe(engine::ComponentType<GetSkinWindow>& type);

  void Show(int UUID);

  int skin() const { return _UUID; }

 protected:
  common::VideoPay VideoReward() override;
  qoro::compui::QoBtns* VideoButton() const override { return _btnADAD.Get(); }

 private:
  engine::Ref<qoro::compui::QoBtns> _btnADAD;
  engine::Ref<engine::RawImage> _imgSkin;
  int _UUID = 0;
};

}  // namespace modules::mainui
