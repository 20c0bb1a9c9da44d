#include "compui/managers/qo_back.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/events/event_system.h"

namespace qoro::compui::managers {

QoBack& QoBack::Ins(engine::Runtime& runtime) {
  QoBack* existing = _ins.Get();
  // Tests make many runtimes: a dispatcher of another scene is not this one's.
  if (existing != nullptr && existing->gameObject().scene() == &runtime.scene() &&
      !existing->gameObject().destroyPending()) {
    return *existing;
  }
  QoBack* made = runtime.scene().CreateObject("QoBack")->AddComponent<QoBack>();
  _ins = made;
  return *made;
}

void QoBack::Reg(Fun fun, bool rem) {
  if (!fun) return;
  _queues.push_back(std::move(fun));
  _remove.push_back(rem);
}

void QoBack::Deg(const Fun& fun) {
  if (!fun) return;
  for (std::size_t i = _queues.size(); i-- > 0;) {
    if (_queues[i]->Compare(*fun)) {
      _queues.erase(_queues.begin() + static_cast<std::ptrdiff_t>(i));
      _remove.erase(_remove.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
}

void QoBack::Close() {
  // A handle whose receiver is gone can never answer; it must not hide the ones below it.
  while (!_queues.empty() && !_queues.back()->Alive()) {
    _queues.pop_back();
    _remove.pop_back();
  }
  if (_queues.empty()) return;
  Fun last = _queues.back();
  bool rem = _remove.back();
  bool done = last->Result();
  // The handle may have changed the list; drop the very entry that answered.
  if (rem && done) {
    for (std::size_t i = _queues.size(); i-- > 0;) {
      if (_queues[i] == last) {
        _queues.erase(_queues.begin() + static_cast<std::ptrdiff_t>(i));
        _remove.erase(_remove.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      }
    }
  }
}

void QoBack::Update() {
  if (engine::EventSystem* events = runtime().Find<engine::EventSystem>();
      events != nullptr && events->backKeyPressed()) {
    Close();
  }
}

}  // namespace qoro::compui::managers
