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

namespace modules::mainui {

using gamedata::DB;

void PowerWindow::Describe(engine::ComponentType<PowerWindow>& type) {
  type.Name("PowerWindow").Inherit<QoWind>().Field("_btnSure", &PowerWindow::_btnSure);
}

void PowerWindow::InitSet() {
  if (qoro::compui::QoBtns* sure = _btnSure.Get()) sure->EvtClick.Add({this, &PowerWindow::OnSure});
  QoWind::InitSet();
}

void PowerWindow::Show() {
  if (CloseInert()) return;
  Game::Ins()->Send(::mvc::Notf::ADD_LAYER_UI, &transform(), "popop");
  // The offer stays; at full power it no longer says power ran short.
  engine::GameObject* desc = gameObject().FindInDescendants("desc");
  engine::Text* label = desc != nullptr ? desc->GetComponent<engine::Text>() : nullptr;
  if (label != nullptr && DB::time != nullptr && DB::time->GetPower() >= gamedata::DBTime::POWER_MAX)
    label->SetText(qoro::lang::QoLang::Get("TextPowerFull"));
}

void PowerWindow::OnSure(qoro::compui::QoBtns* obj) {
  (void)obj;
  ADMG::Ins().ShowVideos(
      {[] {
         ADMG::Ins().Analyse("huoqutili" + std::to_string(DB::comm->Levs()), "key", "value");
         DB::time->ChangePower(1);
       },
       qoro::util::QoHandActi<>::C(&gameObject(), qoro::Bind(this, &PowerWindow::OnVideoOver))});
}

void PowerWindow::OnVideoOver() { HideType(0); }

void PowerWindow::OnHideOver() { engine::Destroy(&gameObject()); }

}  // namespace modules::mainui
