#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace qoro::effect::showhideeffect {

// What a running effect needs to put its target back as it was.
class QoSHEffcData {
 public:
  explicit QoSHEffcData(engine::Component* targ) : targ(targ) {}
  virtual ~QoSHEffcData() = default;

  // Ends the effect at once and restores the target; nothing in the base.
  virtual void Back() {}

  engine::Ref<engine::Component> targ;
};

}  // namespace qoro::effect::showhideeffect
