/*
 * Fades a canvas group's alpha and restores the group afterwards. Run records the group and its
 * alpha in a data object registered for the target. Back undoes the fade from that record, so the
 * end alpha does not stay once the fade is over.
 */
#include "compui/effect/qo_fade_effc_data.h"

#include <optional>

#include "compui/effect/qo_sh_effc.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"

namespace qoro::effect::showhideeffect {

namespace {
// A group removed by an earlier fade is disabled at once but only destroyed at the end of
// the frame; it must not be taken for the object's own.
engine::CanvasGroup* LiveGroup(engine::GameObject& object) {
  for (engine::CanvasGroup* group : object.GetComponents<engine::CanvasGroup>()) {
    if (group->enabled()) return group;
  }
  return nullptr;
}
}  // namespace

void QoFadeEffcData::Back() {
  engine::CanvasGroup* fading = group.Get();
  if (fading == nullptr) return;
  fading->runtime().Get<engine::Tweens>().Kill(fading, true);
  // Set after the Kill, because completing the tween moves the alpha to its end value.
  fading->SetAlpha(alpha);
  if (!hasGroup) {
    fading->SetEnabled(false);
    engine::Destroy(fading);
  }
}

void QoFadeEffcData::Run(engine::Component* targ, std::shared_ptr<util::QoHand> call,
                         std::optional<float> from, float to, float seconds) {
  if (targ == nullptr) return;
  // Must come before the alpha is read: a fade caught at 0.4 on a group that began at 1 is first
  // put back, so 1 is recorded.
  QoSHEffc::Check(targ);
  auto data = std::make_shared<QoFadeEffcData>(targ);
  engine::CanvasGroup* fading = LiveGroup(targ->gameObject());
  data->hasGroup = fading != nullptr;
  if (fading == nullptr) fading = targ->gameObject().AddComponent<engine::CanvasGroup>();
  data->group = fading;
  data->alpha = fading->alpha();
  QoSHEffc::Reg(targ, data);
  if (from) fading->SetAlpha(*from);
  engine::Ref<engine::Component> target(targ);
  targ->runtime().Get<engine::Tweens>().Fade(*fading, to, seconds).OnComplete([target, call] {
    // Restores before the callback, so an effect that call starts on the same target is not ended
    // here.
    if (engine::Component* still = target.Get()) QoSHEffc::Check(still);
    if (call) call->Invoke();
  });
}

}  // namespace qoro::effect::showhideeffect
