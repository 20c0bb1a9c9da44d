/*
 * Lets the player edit the saved name and reports back to whoever opened the window. Show keeps
 * the callback and prefills the field; OnSure, attached in InitSet, saves the text, invokes the
 * callback and hides the window.
 */
#include "modules/mainui/set_name_window.h"

#include "compui/qo_btns.h"
#include "engine/assets/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/ui/input_field.h"
#include "framework/game.h"
#include "framework/notf.h"
#include "framework/util/qo_hand.h"
#include "gamedata/db.h"
#include "modules/common/open_window.h"

namespace modules::mainui {

using gamedata::DB;

void SetNameWindow::Describe(engine::ComponentType<SetNameWindow>& type) {
  type.Name("SetNameWindow")
      .Inherit<QoWind>()
      .Field("_txtName", &SetNameWindow::_txtName)
      .Field("_btnSure", &SetNameWindow::_btnSure);
}

void SetNameWindow::InitSet() {
  if (qoro::compui::QoBtns* sure = _btnSure.Get()) sure->EvtClick.Add({this, &SetNameWindow::OnSure});
  QoWind::InitSet();
}

void SetNameWindow::Show(std::shared_ptr<qoro::util::QoHand> call) {
  if (CloseInert()) return;
  _call = std::move(call);
  if (engine::InputField* field = _txtName.Get()) field->SetTextWithoutNotify(DB::rank->rankName());
  common::ShowOnPopup(*this);
}

void SetNameWindow::OnSure(qoro::compui::QoBtns* obj) {
  (void)obj;
  // Saving comes before the callback, because SetWindow's callback reads the saved name back to
  // redraw its label.
  if (engine::InputField* field = _txtName.Get()) DB::rank->SetName(field->text());
  // The callback is optional; a null one is skipped.
  if (_call) _call->Invoke();
  HideType(0);
}

}  // namespace modules::mainui
