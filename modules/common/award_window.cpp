/*
 * Plays a chest opening and pays its random reward once. Show picks the reward, starts the chest
 * animation and sets a timer that reveals the icon and count. The take button pays one through
 * AddItem, a video pays two through VideoReward, and both go through Grant with the same flag.
 * OnHideOver cancels what is still pending and then runs the caller's delegate.
 */
#include "modules/common/award_window.h"

#include "bridge/admg.h"
#include "compui/qo_btns.h"
#include "config/lang/qo_lang.h"
#include "engine/assets/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/skin_animation.h"
#include "engine/ui/text.h"
#include "framework/util/qo_hand_acti.h"
#include "framework/util/qo_time.h"
#include "gamedata/db.h"
#include "modules/common/open_window.h"
#include "modules/common/reward_icon.h"

namespace modules::common {

using gamedata::DB;

void AwardWindow::Describe(engine::ComponentType<AwardWindow>& type) {
  type.Name("AwardWindow")
      .Inherit<QoWind>()
      .Field("_imgTool", &AwardWindow::_imgTool)
      .Field("_imgNums", &AwardWindow::_imgNums)
      .Field("_txtNums", &AwardWindow::_txtNums)
      .Field("_aniBoxs", &AwardWindow::_aniBoxs)
      .Field("_btnADAD", &AwardWindow::_btnADAD)
      .Field("_btnSure", &AwardWindow::_btnSure);
}

// Only the take button is hooked here; the base class gets the video button through VideoButton.
void AwardWindow::InitSet() {
  if (auto* button = _btnSure.Get()) button->EvtClick.Add({this, &AwardWindow::OnSure});
  VideoWind::InitSet();
}

void AwardWindow::Show(int type, qoro::Delegate<void()> call) {
  _call = std::move(call);
  if (CloseInert()) return;
  // A new flag, not a reset of the old one: a video payment from an earlier Show still holds its
  // own.
  _granted = std::make_shared<bool>(false);
  ShowOnPopup(*this);
  if (engine::SkinAnimation* chest = _aniBoxs.Get()) chest->SetSkin(type == 1 ? SKIN_LEVS : SKIN_STAR);
  label(qoro::lang::QoLang::Get(type == 1 ? "TitleBoxLevs" : "TitleBoxStar"));
  OpenChest();

  // Both ends are included: 1 to 4 are tools and 5 is power, the cases Grant tells apart.
  _toolUUID = engine::Random::RangeInclusive(1, 5);
  engine::Log::Info("ID为{}", _toolUUID);
  if (engine::Image* tool = _imgTool.Get()) {
    tool->SetSprite(RewardIcon(_toolUUID));
    tool->SetNativeSize();
    // Scale 0 and alpha 0 hide the icon until DoToolAni grows and fades it in.
    tool->transform().SetLocalScale({0, 0, 0});
    tool->SetColor(engine::Color{1, 1, 1, 0});
  }
  if (engine::Text* nums = _txtNums.Get()) nums->SetText("X1");
  if (engine::CanvasGroup* nums = _imgNums.Get()) nums->SetAlpha(0);
  // The chest motion ends after 0.9 + 0.12 + 0.25 = 1.27 seconds, so the reward appears just after
  // it. The wait is the same when calm mode skips the motion.
  qoro::util::QoTime::Ins().OnceTimer(
      1.5f, qoro::util::QoHandActi<>::C(this, qoro::Bind(this, &AwardWindow::DoToolAni)));
}

void AwardWindow::OpenChest() {
  engine::SkinAnimation* chest = _aniBoxs.Get();
  if (chest == nullptr) return;
  // The skin's frames go from shut to open; a wobble leads up to the lid and a spring follows.
  engine::Transform& trs = chest->transform();
  engine::Tweens& tweens = engine::Tweens::Current();
  // Ends tweens left on the chest before its scale is reset; calm mode then leaves it at normal
  // size.
  tweens.Kill(&trs);
  trs.SetLocalScale({1, 1, 1});
  if (gamedata::DB::calm()) return;
  tweens.LocalScale(trs, {1.08f, 0.92f, 1}, 0.15f).SetLoops(6, engine::LoopType::kYoyo);
  // The delay equals the wobble's length, 6 loops of 0.15 seconds, so the two scale tweens do not
  // overlap.
  tweens.LocalScale(trs, {1.18f, 1.18f, 1}, 0.12f)
      .SetDelay(0.9f)
      .OnComplete([ref = engine::Ref<engine::Transform>(&trs)] {
        // The reference is tested because the chest may be gone by the time the tween completes.
        if (ref) engine::Tweens::Current().LocalScale(*ref, {1, 1, 1}, 0.25f);
      });
}

void AwardWindow::DoToolAni() {
  engine::Tweens& tweens = engine::Tweens::Current();
  if (engine::Image* tool = _imgTool.Get()) {
    tweens.LocalScale(tool->transform(), {1, 1, 1}, 0.5f);
    tweens.Fade(*tool, 1, 0.5f);
  }
  // Starting 0.2 seconds late and lasting 0.3, the count finishes together with the icon at 0.5.
  if (engine::CanvasGroup* nums = _imgNums.Get()) tweens.Fade(*nums, 1, 0.3f).SetDelay(0.2f);
}

void AwardWindow::OnSure(qoro::compui::QoBtns* obj) {
  (void)obj;
  AddItem(1);
}

void AwardWindow::AddItem(int nums) {
  // Presses during the close do nothing.
  if (closing()) return;
  Grant(_toolUUID, nums, *_granted);
  HideType(0);
}

bool AwardWindow::Grant(int toolUUID, int nums, bool& granted) {
  // One grant per chest: the take button and a video answer cannot both pay.
  if (granted) return false;
  // Set before paying, so a second call during the payment's notifications is already refused.
  granted = true;
  if (toolUUID == 5) {
    DB::time->ChangePower(nums);
  } else {
    DB::tool->Change(toolUUID, nums);
  }
  return true;
}

// Two of the chest's reward for a video, paid at the answer even if the window has closed by
// then; the take button and a video cannot both pay.
VideoPay AwardWindow::VideoReward() {
  // The reward number and the flag are captured by value, so the payment does not need the window.
  return {"", [uuid = _toolUUID, granted = _granted] { Grant(uuid, 2, *granted); }};
}

void AwardWindow::OnHideOver() {
  // The window can close before the 1.5 seconds are up; the delegate must match the one given to
  // OnceTimer in Show.
  qoro::util::QoTime::Ins().Rems(qoro::Bind(this, &AwardWindow::DoToolAni));
  engine::Tweens& tweens = engine::Tweens::Current();
  if (engine::CanvasGroup* nums = _imgNums.Get()) tweens.Kill(nums);
  if (engine::Image* tool = _imgTool.Get()) {
    // The icon has two tweens, a fade on the image and a scale on its transform, so both targets
    // are cancelled.
    tweens.Kill(tool);
    tweens.Kill(&tool->transform());
  }
  _call();
  VideoWind::OnHideOver();
}

}  // namespace modules::common
