#include "modules/mainui/power_window.h"

#include "bridge/admg.h"
#include "compui/qo_btns.h"
#include "engine/assets/component_registry.h"
#include "engine/core/game_object.h"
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

void PowerWindow::InitSet() {
  OfferOn(_btnSure.Get());
  QoWind::InitSet();
}

void PowerWindow::Show() { common::ShowOnPopup(*this); }

common::VideoPay PowerWindow::VideoReward() {
  return {"huoqutili" + std::to_string(DB::comm->Levs()), [] { DB::time->ChangePower(1); }};
}

}  // namespace modules::mainui
