#pragma once

#include "compui/effect/qo_sh_effc.h"

namespace qoro::effect::showhideeffect {

// Fades the target out: from its current alpha to 0 over 0.2 s.
class QoFadeHideEffc : public QoSHEffc {
 public:
  QoFadeHideEffc() { anisTime = 0.2f; }
  void DoEffc(engine::Component* targ, std::shared_ptr<util::QoHand> call) override;
};

}  // namespace qoro::effect::showhideeffect
