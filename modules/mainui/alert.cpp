/*
 * Fills one reusable message window from an AlertData and runs the action of the button tapped.
 * InitGet() finds the parts and connects the buttons once; Show() rewrites the title, message and
 * buttons for each alert, so nothing from the previous one stays.
 */
#include "modules/mainui/alert.h"

#include "compui/qo_btns.h"
#include "engine/assets/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/game.h"
#include "framework/notf.h"
#include "modules/mainui/alert_data.h"

namespace modules::mainui {

using qoro::compui::QoBtns;

void Alert::Describe(engine::ComponentType<Alert>& type) { type.Name("Alert").Inherit<QoWind>(); }

void Alert::InitGet() {
  _txtDesc = NeedPart<engine::Text>("txtDesc");
  _btnSure = NeedPart<QoBtns>("comBtns/btnSure");
  _btnBack = NeedPart<QoBtns>("comBtns/btnBack");
  _trsSure = NeedPart<engine::RectTransform>("comBtns/btnSure");
  if (QoBtns* sure = _btnSure.Get()) sure->EvtClick.Add({this, &Alert::OnSure});
  if (QoBtns* back = _btnBack.Get()) back->EvtClick.Add({this, &Alert::OnBack});
  // Must be read before the first Show(), which overwrites this x with 0 when the first button
  // stands alone.
  if (engine::RectTransform* at = _trsSure.Get()) _sureX = at->anchoredPosition().x;
  QoWind::InitGet();
}

void Alert::Show(std::shared_ptr<AlertData> data) {
  if (CloseInert()) return;
  if (!data) data = std::make_shared<AlertData>();
  Game::Ins()->Send(::mvc::Notf::ADD_LAYER_UI, &transform(), "alert");
  _data = std::move(data);
  label(_data->name);
  if (engine::Text* desc = _txtDesc.Get()) desc->SetText(_data->desc);
  if (QoBtns* sure = _btnSure.Get()) {
    sure->gameObject().SetActive(true);
    sure->label(_data->sure);
    // Only the presence of `hide` counts: with a second button the first returns to its template
    // x, without one it moves to 0. The y is kept.
    if (engine::RectTransform* at = _trsSure.Get())
      at->SetAnchoredPosition({_data->hide ? _sureX : 0.0f, at->anchoredPosition().y});
  }
  if (QoBtns* back = _btnBack.Get()) {
    back->gameObject().SetActive(_data->hide.has_value());
    if (_data->hide) back->label(*_data->hide);
  }
}

void Alert::OnSure(QoBtns* btn) {
  (void)btn;
  // The window is hidden before the action runs, so whatever the action opens comes after the
  // hide.
  HideType(0);
  if (_data && _data->sureCall) _data->sureCall->Invoke();
}

void Alert::OnBack(QoBtns* btn) {
  (void)btn;
  HideType(0);
  if (_data && _data->hideCall) _data->hideCall->Invoke();
}

}  // namespace modules::mainui
