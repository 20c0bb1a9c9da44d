#pragma once

#include "compui/effect/qo_sh_effc.h"

namespace qoro::effect::showhideeffect {

// Fades the target in: alpha 0 to 1 over 0.2 s.
class QoFadeShowEffc : public QoSHEffc {
 public:
  QoFadeShowEffc() { anisTime = 0.2f; }
  void DoEffc(engine::Component* targ, std::shared_ptr<util::QoHand> call) override;
};

}  // namespace qoro::effect::showhideeffect
