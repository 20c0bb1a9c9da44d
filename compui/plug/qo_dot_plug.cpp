/*
 * Ties a dot graphic to a button's click event. SetComp finds the dot, subscribes to the click and
 * sets the hide mode; from then on clicks and the SetMark overloads switch the dot's object on or
 * off or write its label. The references stay empty when the button or dot is missing, and the
 * methods test them before acting.
 */
#include "compui/plug/qo_dot_plug.h"

#include "compui/plug/plug_parts.h"
#include "compui/qo_btns.h"
#include "engine/assets/component_registry.h"
#include "engine/core/log.h"
#include "engine/ui/graphic.h"

namespace qoro::compui::plug {

void QoDotPlug::Describe(engine::ComponentType<QoDotPlug>& type) { type.Name("QoDotPlug"); }

void QoDotPlug::SetComp(QoCompUI* comp) {
  auto* button = dynamic_cast<QoBtns*>(comp);
  if (button == nullptr) {
    engine::Log::Error("{} on '{}' needs a button", NAME, gameObject().name());
    return;
  }
  // SetComp resets the mode to REM_AUTO at its end, so a SetRem made earlier is lost; call SetRem
  // afterwards.
  _comp = button;
  button->EvtClick.Add({this, &QoDotPlug::OnClick});
  _mark = FindBadge(button->gameObject(), P_Dots, NAME);
  _rems = REM_AUTO;
}

void QoDotPlug::OnClick(QoBtns* evt) {
  (void)evt;
  if (_rems == REM_AUTO && _mark) _mark->gameObject().SetActive(false);
}

void QoDotPlug::SetRem(int autoRems) {
  // STYLE_NONE means no choice and leaves the current mode in place.
  if (autoRems != QoCompUI::STYLE_NONE) _rems = autoRems;
}

void QoDotPlug::SetMark(bool value, std::optional<std::string> label) {
  if (_mark) _mark->gameObject().SetActive(value);
  // The label is written even when the dot is being hidden, so it is ready for the next showing.
  if (label) SetMark(*label);
}

void QoDotPlug::SetMark(const std::string& label) { SetBadgeText(_mark.Get(), label); }

void QoDotPlug::SetMark(const std::shared_ptr<engine::Sprite>& t, std::optional<std::string> label) {
  (void)t;
  if (label) SetMark(*label);
}

bool QoDotPlug::shown() const { return _mark && _mark->gameObject().activeSelf(); }

void QoDotPlug::dispose() {
  // Names the same object and method pair that SetComp added.
  if (QoBtns* button = _comp.Get()) button->EvtClick.Rem({this, &QoDotPlug::OnClick});
}

}  // namespace qoro::compui::plug
