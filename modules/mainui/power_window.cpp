/*
 * Shows the power offer on the popup layer and swaps its description when power is already full.
 * The reward itself is only described here: VideoReward returns a label and a callback, and the
 * callback adds the point when it is invoked.
 */
#include "modules/mainui/power_window.h"

#include "bridge/admg.h"
#include "compui/qo_btns.h"
#include "config/lang/qo_lang.h"
#include "engine/assets/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "framework/game.h"
#include "framework/notf.h"
#include "framework/util/qo_hand_acti.h"
#include "gamedata/db.h"
#include "modules/common/open_window.h"

namespace modules::mainui {

using gamedata::DB;

void PowerWindow::Describe(engine::ComponentType<PowerWindow>& type) {
  type.Name("PowerWindow").Inherit<QoWind>().Field("_btnSure", &PowerWindow::_btnSure);
}

void PowerWindow::Show() {
  if (CloseInert()) return;
  common::ShowOnPopup(*this);
  // The offer stays; at full power it no longer says power ran short.
  engine::GameObject* desc = gameObject().FindInDescendants("desc");
  // A template without "desc", or without a text on it, keeps its own wording.
  engine::Text* label = desc != nullptr ? desc->GetComponent<engine::Text>() : nullptr;
  if (label != nullptr && DB::time != nullptr && DB::time->GetPower() >= gamedata::DBTime::POWER_MAX)
    label->SetText(qoro::lang::QoLang::Get("TextPowerFull"));
}

common::VideoPay PowerWindow::VideoReward() {
  // At level count 12 the label is "huoqutili12".
  return {"huoqutili" + std::to_string(DB::comm->Levs()), [] { DB::time->ChangePower(1); }};
}

}  // namespace modules::mainui
