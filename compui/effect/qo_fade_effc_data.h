#pragma once

#include <memory>
#include <optional>

#include "compui/effect/qo_sh_effc_data.h"
#include "framework/util/qo_hand.h"

namespace engine {
class CanvasGroup;
}

namespace qoro::effect::showhideeffect {

// A running fade: the canvas group it moves and what that group was before.
class QoFadeEffcData : public QoSHEffcData {
 public:
  using QoSHEffcData::QoSHEffcData;

  // Completes the fade's tweens, puts the alpha back and removes a group the fade added.
  void Back() override;

  // Starts a fade of `targ`'s canvas group (added when missing) from `from` (the current
  // alpha when absent) to `to` over `seconds`; when it ends the group is restored and `call`
  // invoked.
  static void Run(engine::Component* targ, std::shared_ptr<util::QoHand> call, std::optional<float> from,
                  float to, float seconds);

  // The target had a canvas group before the effect.
  bool hasGroup = false;
  // Its alpha before the effect.
  float alpha = 1;
  engine::Ref<engine::CanvasGroup> group;
};

}  // namespace qoro::effect::showhideeffect
