#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "framework/events/qo_event_listener.h"

namespace qoro::core::events {

// The scene-component dispatcher, base of modules and services. Lists are kept sorted
// by priority at every add. A bubbling event goes on to the nearest ancestor object that
// carries a dispatcher, and so on up; `target` stays the first dispatcher.
class QoEventDispatcherMono : public engine::Component {
 public:
  // `useCapture` is accepted for symmetry and has no effect.
  void AddEventListener(const std::string& type, QoEventHandler listener, bool useCapture = false,
                        std::int32_t priority = 0);
  // Always true.
  bool DispatchEvent(QoEvent& evt);
  bool DispatchEvent(QoEvent&& evt) { return DispatchEvent(evt); }
  // Removes every entry of `type` with this handler, whatever its priority.
  void RemEventListener(const std::string& type, const QoEventHandler& listener, bool useCapture = false);
  bool HasEventListener(const std::string& type, const QoEventHandler* listener = nullptr) const;
  bool HasEventListener(const std::string& type, const QoEventHandler& listener) const {
    return HasEventListener(type, &listener);
  }

 private:
  // Calls this dispatcher's listeners; false when the event must go no further.
  bool DispatchHere(QoEvent& evt);

  QoEventListenerTable _dicFuncs;
};

}  // namespace qoro::core::events
