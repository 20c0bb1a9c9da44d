/*
 * Keeps listeners by event type and calls them in priority order, first on the dispatcher that got
 * the event, then, for a bubbling event, on dispatchers further up the object tree. DispatchHere()
 * serves one object and reports whether the event may go on, and DispatchEvent() does the
 * climbing. The stop state travels in the event itself.
 */
#include "framework/events/qo_event_dispatcher_mono.h"

namespace qoro::core::events {

void QoEventDispatcherMono::AddEventListener(const std::string& type, QoEventHandler listener,
                                             bool useCapture, std::int32_t priority) {
  (void)useCapture;
  auto& list = _dicFuncs[type];
  list.push_back({std::move(listener), priority});
  SortByPriority(list);
}

bool QoEventDispatcherMono::DispatchHere(QoEvent& evt) {
  if (!evt.target) evt.target = this;
  auto found = _dicFuncs.find(evt.Type());
  // Having no listeners lets the event go on, so it can bubble through this object.
  if (found == _dicFuncs.end()) return true;
  evt.currentTarget = this;
  // The copy lets a listener add or remove entries during the loop. One removed meanwhile still
  // gets this event.
  const std::vector<QoEventListener> listeners = found->second;
  for (const QoEventListener& entry : listeners) {
    entry.listener(evt);
    if (evt.stopType() == QoEvent::QoEventStop::STOP_IMMEDIATE) return false;
  }
  // STOP_PROPAGATION lets this object's remaining listeners run before the climb ends, while
  // STOP_IMMEDIATE skips them too.
  return evt.stopType() != QoEvent::QoEventStop::STOP_PROPAGATION;
}

bool QoEventDispatcherMono::DispatchEvent(QoEvent& evt) {
  QoEventDispatcherMono* at = this;
  while (at != nullptr) {
    if (!at->DispatchHere(evt) || !evt.bubbles()) return true;
    QoEventDispatcherMono* next = nullptr;
    for (engine::GameObject* up = at->gameObject().parent(); up != nullptr && next == nullptr;
         up = up->parent()) {
      next = up->GetComponent<QoEventDispatcherMono>();
    }
    at = next;
  }
  return true;
}

void QoEventDispatcherMono::RemEventListener(const std::string& type, const QoEventHandler& listener,
                                             bool useCapture) {
  (void)useCapture;
  RemoveListener(_dicFuncs, type, listener);
}

bool QoEventDispatcherMono::HasEventListener(const std::string& type, const QoEventHandler* listener) const {
  return HasListener(_dicFuncs, type, listener);
}

}  // namespace qoro::core::events
