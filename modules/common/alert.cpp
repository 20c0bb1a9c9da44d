/*
 * Runs the shared message box with one or two buttons. InitGet finds the parts by path and hooks
 * the clicks; each Show then fills them from an AlertData, which is kept so that the click
 * handlers can reach its callbacks.
 */
#include "modules/common/alert.h"

#include "compui/qo_btns.h"
#include "engine/assets/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/game.h"
#include "framework/notf.h"
#include "modules/common/alert_data.h"
#include "modules/common/open_window.h"

namespace modules::common {

using qoro::compui::QoBtns;

void Alert::Describe(engine::ComponentType<Alert>& type) { type.Name("Alert").Inherit<QoWind>(); }

namespace {
// A missing object and a missing component log the same error and give null. Callers test each
// part before use, so an incomplete template loses that part only.
template <class T>
T* Child(engine::GameObject& root, const char* path) {
  engine::GameObject* found = root.Find(path);
  T* part = found != nullptr ? found->GetComponent<T>() : nullptr;
  if (part == nullptr) engine::Log::Error("alert '{}' has no part '{}'", root.name(), path);
  return part;
}
}  // namespace

void Alert::InitGet() {
  _txtDesc = Child<engine::Text>(gameObject(), "txtDesc");
  _btnSure = Child<QoBtns>(gameObject(), "comBtns/btnSure");
  _btnBack = Child<QoBtns>(gameObject(), "comBtns/btnBack");
  if (QoBtns* sure = _btnSure.Get()) sure->EvtClick.Add({this, &Alert::OnSure});
  if (QoBtns* back = _btnBack.Get()) back->EvtClick.Add({this, &Alert::OnBack});
  // The template's x must be read here, before a Show without a back button moves the sure button
  // to 0.
  if (QoBtns* sure = _btnSure.Get()) _sureX = sure->transform().anchoredPosition().x;
  QoWind::InitGet();
}

// The alert is reused, so each Show sets position, visibility and labels again. With a hide text
// both buttons appear and sure stands at _sureX; without one, back is inactive and sure is centred
// at x 0. Null data shows the default texts.
void Alert::Show(std::shared_ptr<AlertData> data) {
  if (!data) data = std::make_shared<AlertData>();
  ShowOnLayer(*this, layer::LayerName::ALERT);
  _data = std::move(data);
  label(_data->name);
  if (engine::Text* desc = _txtDesc.Get()) desc->SetText(_data->desc);
  if (QoBtns* sure = _btnSure.Get()) {
    sure->gameObject().SetActive(true);
    sure->label(_data->sure);
    engine::RectTransform& at = sure->transform();
    at.SetAnchoredPosition({_data->hide ? _sureX : 0.0f, at.anchoredPosition().y});
  }
  if (QoBtns* back = _btnBack.Get()) {
    back->gameObject().SetActive(_data->hide.has_value());
    if (_data->hide) back->label(*_data->hide);
  }
}

void Alert::OnSure(QoBtns* btn) {
  (void)btn;
  // Closing starts before the callback, so a callback that shows the alert again is not followed
  // by this hide.
  HideType(0);
  if (_data && _data->sureCall) _data->sureCall->Invoke();
}

void Alert::OnBack(QoBtns* btn) {
  (void)btn;
  HideType(0);
  if (_data && _data->hideCall) _data->hideCall->Invoke();
}

}  // namespace modules::common
