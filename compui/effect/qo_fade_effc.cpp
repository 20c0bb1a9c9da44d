/*
 * Both effects delegate to QoFadeEffcData::Run: show forces alpha 0 first, while hide passes no
 * start and so fades from whatever alpha the target has.
 */
#include "compui/effect/qo_fade_effc_data.h"
#include "compui/effect/qo_fade_hide_effc.h"
#include "compui/effect/qo_fade_show_effc.h"

namespace qoro::effect::showhideeffect {

void QoFadeShowEffc::DoEffc(engine::Component* targ, std::shared_ptr<util::QoHand> call) {
  QoFadeEffcData::Run(targ, std::move(call), 0.0f, 1.0f, anisTime);
}

void QoFadeHideEffc::DoEffc(engine::Component* targ, std::shared_ptr<util::QoHand> call) {
  QoFadeEffcData::Run(targ, std::move(call), std::nullopt, 0.0f, anisTime);
}

}  // namespace qoro::effect::showhideeffect
