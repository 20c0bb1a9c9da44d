#pragma once

#include <memory>

#include "engine/core/ref.h"
#include "framework/core/delegate.h"
#include "modules/common/video_wind.h"

namespace engine {
class CanvasGroup;
class Image;
class SkinAnimation;
class Text;
}  // namespace engine

namespace qoro::compui {
class QoBtns;
}

namespace modules::common {

// A chest opens (type 1 a level chest, skin "defaultf"; any other a star chest, "defaultg")
// and reveals a random tool or a power point: take one, or two for a video.
class AwardWindow : public VideoWind {
 public:
  static constexpr const char* PATH = "module/common/AwardWindow";
  static constexpr const char* SKIN_LEVS = "defaultf";
  static constexpr const char* SKIN_STAR = "defaultg";

  // Template fields: those of QoWind and "_imgTool", "_imgNums", "_txtNums", "_aniBoxs",
  // "_btnADAD", "_btnSure".
  static void Describe(engine::ComponentType<AwardWindow>& type);

  void Show(int type, qoro::Delegate<void()> call);
  void DoToolAni();
  void OnSure(qoro::compui::QoBtns* obj);
  void AddItem(int nums);
  // Grants the chest's reward `nums` times, unless it was granted already; true when it pays.
  static bool Grant(int toolUUID, int nums, bool& granted);
  void OnHideOver() override;

  int toolUUID() const { return _toolUUID; }
  engine::SkinAnimation* chest() const { return _aniBoxs.Get(); }
  engine::Image* imgTool() const { return _imgTool.Get(); }
  engine::CanvasGroup* imgNums() const { return _imgNums.Get(); }

 protected:
  VideoPay VideoReward() override;
  void InitSet() override;
  qoro::compui::QoBtns* VideoButton() const override { return _btnADAD.Get(); }

 private:
  // The chest shakes, then springs open.
  void OpenChest();

  engine::Ref<engine::Image> _imgTool;
  engine::Ref<engine::CanvasGroup> _imgNums;
  engine::Ref<engine::Text> _txtNums;
  engine::Ref<engine::SkinAnimation> _aniBoxs;
  engine::Ref<qoro::compui::QoBtns> _btnADAD;
  engine::Ref<qoro::compui::QoBtns> _btnSure;
  int _toolUUID = 1;
  // This chest was granted (a fresh flag per Show): shared with a video's payment, which may
  // come after the window is gone.
  std::shared_ptr<bool> _granted = std::make_shared<bool>(false);
  qoro::Delegate<void()> _call;
};

}  // namespace modules::common
