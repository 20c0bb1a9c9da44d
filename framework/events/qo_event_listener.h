#pragma once

#include <algorithm>
#include <cstdint>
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
  std::stable_sort(list.begin(), list.end(),
                   [](const QoEventListener& a, const QoEventListener& b) { return a.priority < b.priority; });
}

}  // namespace qoro::core::events
