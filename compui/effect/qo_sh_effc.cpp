/*
 * Tracks the running effect of each target in one static map, so that a new effect can first end
 * and restore the old one through Check, then record itself with Reg.
 */
#include "compui/effect/qo_sh_effc.h"

namespace qoro::effect::showhideeffect {

namespace {
// Keys are raw addresses, so dead entries must go before a lookup: a new component may reuse the
// address.
void DropDead() {
  std::erase_if(QoSHEffc::dicEffect, [](const auto& entry) { return !entry.second->targ; });
}
}  // namespace

void QoSHEffc::Check(engine::Component* targ) {
  DropDead();
  auto found = dicEffect.find(targ);
  if (found == dicEffect.end()) return;
  std::shared_ptr<QoSHEffcData> data = found->second;
  // Forget it first: Back completes the effect, whose completion checks again.
  dicEffect.erase(found);
  data->Back();
}

void QoSHEffc::Reg(engine::Component* targ, std::shared_ptr<QoSHEffcData> data) {
  DropDead();
  dicEffect[targ] = std::move(data);
}

void QoSHEffc::Deg(engine::Component* targ) { dicEffect.erase(targ); }

bool QoSHEffc::Running(const engine::Component* targ) {
  auto found = dicEffect.find(targ);
  return found != dicEffect.end() && found->second->targ;
}

void QoSHEffc::DoEffc(engine::Component* targ, std::shared_ptr<util::QoHand> call) {
  (void)targ;
  if (call) call->Invoke();
}

}  // namespace qoro::effect::showhideeffect
