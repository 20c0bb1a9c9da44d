#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "framework/events/qo_event_listener.h"

namespace qoro::core::events {

// A plain event dispatcher (no scene object, so events do not bubble). Lists are sorted
// lazily: a type gained listeners since its last dispatch is sorted at the next one.
class QoEventDispatcher : public engine::Object {
 public:
  QoEventDispatcher() = default;

  void AddEventListener(const std::string& type, QoEventHandler listener, std::int32_t priority = 0);
  // Always true. Listeners added or removed meanwhile do not change who this dispatch calls.
  bool DispatchEvent(QoEvent& evt);
  bool DispatchEvent(QoEvent&& evt) { return DispatchEvent(evt); }
  // Removes every entry of `type` with this handler, whatever its priority.
  void RemEventListener(const std::string& type, const QoEventHandler& listener);
  // Whether `type` has listeners, or (given a handler) whether that handler is among them.
  bool HasEventListener(const std::string& type, const QoEventHandler* listener = nullptr) const;
  bool HasEventListener(const std::string& type, const QoEventHandler& listener) const {
    return HasEventListener(type, &listener);
  }

 private:
  QoEventListenerTable _dicFuncs;
  std::map<std::string, bool, std::less<>> _dicDirty;
};

}  // namespace qoro::core::events
