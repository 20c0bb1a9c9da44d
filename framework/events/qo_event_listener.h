#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/core/delegate.h"
#include "framework/events/qo_event.h"

namespace qoro::core::events {

using QoEventHandler = Delegate<void(QoEvent&)>;

// One registration on a dispatcher. Equal when the handler (same receiver and method) and
// the priority are equal.
struct QoEventListener {
  QoEventHandler listener;
  std::int32_t priority = 0;

  friend bool operator==(const QoEventListener& a, const QoEventListener& b) {
    return a.listener == b.listener && a.priority == b.priority;
  }
};

// Smallest priority first; equal priorities keep their registration order.
inline void SortByPriority(std::vector<QoEventListener>& list) {
  std::stable_sort(list.begin(), list.end(), [](const QoEventListener& a, const QoEventListener& b) {
    return a.priority < b.priority;
  });
}

// A dispatcher's registrations by event type.
using QoEventListenerTable = std::map<std::string, std::vector<QoEventListener>, std::less<>>;

// Removes every registration of `listener` for `type`; a type left without any is dropped,
// and then the answer is true.
inline bool RemoveListener(QoEventListenerTable& table, const std::string& type,
                           const QoEventHandler& listener) {
  auto found = table.find(type);
  if (found == table.end()) return false;
  std::erase_if(found->second, [&](const QoEventListener& entry) { return entry.listener == listener; });
  if (!found->second.empty()) return false;
  table.erase(found);
  return true;
}

// Whether `type` has any registration, or (with a listener) one of that listener.
inline bool HasListener(const QoEventListenerTable& table, const std::string& type,
                        const QoEventHandler* listener) {
  auto found = table.find(type);
  if (found == table.end()) return false;
  if (listener == nullptr) return true;
  return std::any_of(found->second.begin(), found->second.end(),
                     [&](const QoEventListener& entry) { return entry.listener == *listener; });
}

}  // namespace qoro::core::events
