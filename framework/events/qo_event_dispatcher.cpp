#include "framework/events/qo_event_dispatcher.h"

namespace qoro::core::events {

void QoEventDispatcher::AddEventListener(const std::string& type, QoEventHandler listener,
                                         std::int32_t priority) {
  _dicFuncs[type].push_back({std::move(listener), priority});
  _dicDirty[type] = true;
}

bool QoEventDispatcher::DispatchEvent(QoEvent& evt) {
  if (!evt.target) evt.target = this;
  auto found = _dicFuncs.find(evt.Type());
  if (found == _dicFuncs.end()) return true;
  bool& dirty = _dicDirty[evt.Type()];
  if (dirty) {
    SortByPriority(found->second);
    dirty = false;
  }
  evt.currentTarget = this;
  const std::vector<QoEventListener> listeners = found->second;
  for (const QoEventListener& entry : listeners) {
    entry.listener(evt);
    if (evt.stopType() == QoEvent::QoEventStop::STOP_IMMEDIATE) break;
  }
  return true;
}

void QoEventDispatcher::RemEventListener(const std::string& type, const QoEventHandler& listener) {
  if (RemoveListener(_dicFuncs, type, listener)) _dicDirty.erase(type);
}

bool QoEventDispatcher::HasEventListener(const std::string& type, const QoEventHandler* listener) const {
  return HasListener(_dicFuncs, type, listener);
}

}  // namespace qoro::core::events
