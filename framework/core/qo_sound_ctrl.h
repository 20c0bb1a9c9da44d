#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "framework/core/delegate.h"
#include "framework/events/qo_event_dispatcher_mono.h"

namespace com::qoro::core {

// Plays sounds by preset event name, so buttons ask for "click" and not for a sound UUID.
// The last one created is the instance everyone reaches through Ins().
class QoSoundCtrl : public ::qoro::core::events::QoEventDispatcherMono {
 public:
  static constexpr const char* CLICK = "click";

  using Play = ::qoro::Delegate<void(std::string)>;

  // The last created controller, or nullptr when there is none (or it was destroyed).
  static QoSoundCtrl* Ins() { return _ins.Get(); }

  // Pairs events with sounds position by position, up to the shorter list.
  void Init(Play play, const std::vector<std::string>* presetEvent = nullptr,
            const std::vector<std::string>* presetSound = nullptr);
  void Init(Play play, const std::vector<std::string>& presetEvent,
            const std::vector<std::string>& presetSound) {
    Init(std::move(play), &presetEvent, &presetSound);
  }
  // A preset event plays its sound; any other name plays as a sound UUID itself.
  void OnEventSound(const std::string& soundID);

 protected:
  void Awake() override { _ins = this; }

 private:
  static inline engine::Ref<QoSoundCtrl> _ins;

  std::map<std::string, std::string, std::less<>> _dicPreset;
  Play _play;
};

}  // namespace com::qoro::core
