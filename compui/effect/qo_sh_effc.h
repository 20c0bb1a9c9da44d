#pragma once

#include <map>
#include <memory>

#include "compui/effect/qo_sh_effc_data.h"
#include "framework/util/qo_hand.h"

namespace qoro::effect::showhideeffect {

// A show or hide effect played on a window or a mask. The base plays none: it calls back
// at once. One effect runs per target; starting another first ends the running one.
class QoSHEffc {
 public:
  virtual ~QoSHEffc() = default;

  // Ends the effect running on `targ` (Back) and forgets it; nothing when none runs.
  static void Check(engine::Component* targ);
  // Records the running effect of `targ`, replacing any other.
  static void Reg(engine::Component* targ, std::shared_ptr<QoSHEffcData> data);
  // Forgets the effect of `targ` without restoring anything.
  static void Deg(engine::Component* targ);
  static bool Running(const engine::Component* targ);

  // Plays the effect on `targ`, then invokes `call` (when given).
  virtual void DoEffc(engine::Component* targ, std::shared_ptr<util::QoHand> call);

  // Seconds the effect lasts.
  float anisTime = 0;

  // The running effect of each target. Entries of destroyed targets are dropped as they are met.
  static inline std::map<const engine::Component*, std::shared_ptr<QoSHEffcData>> dicEffect;
};

}  // namespace qoro::effect::showhideeffect
