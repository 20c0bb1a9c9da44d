/*
 * Drives a lock graphic found under a button: SetComp looks it up once, and the SetLock overloads
 * then show or hide it and write its label.
 */
#include "compui/plug/qo_loc_plug.h"

#include "compui/plug/plug_parts.h"
#include "compui/qo_btns.h"
#include "engine/assets/component_registry.h"
#include "engine/core/log.h"
#include "engine/ui/graphic.h"

namespace qoro::compui::plug {

void QoLocPlug::Describe(engine::ComponentType<QoLocPlug>& type) { type.Name("QoLocPlug"); }

void QoLocPlug::SetComp(QoCompUI* comp) {
  auto* button = dynamic_cast<QoBtns*>(comp);
  // On another component type both references keep their earlier state, empty on first use, and
  // SetLock then has no effect.
  if (button == nullptr) {
    engine::Log::Error("{} on '{}' needs a button", NAME, gameObject().name());
    return;
  }
  _comp = button;
  _lock = FindBadge(button->gameObject(), P_Lock, NAME);
}

void QoLocPlug::SetLock(bool value, std::optional<std::string> label) {
  if (_lock) _lock->gameObject().SetActive(value);
  // The text is set whatever `value` is, so a hidden lock can be given its label in advance.
  if (label) SetLock(*label);
}

void QoLocPlug::SetLock(const std::string& label) { SetBadgeText(_lock.Get(), label); }

void QoLocPlug::SetLock(const std::shared_ptr<engine::Sprite>& t, std::optional<std::string> label) {
  (void)t;
  if (label) SetLock(*label);
}

bool QoLocPlug::shown() const { return _lock && _lock->gameObject().activeSelf(); }

}  // namespace qoro::compui::plug
