#include "framework/core/qo_sound_ctrl.h"

#include <algorithm>

namespace com::qoro::core {

void QoSoundCtrl::Init(Play play, const std::vector<std::string>* presetEvent,
                       const std::vector<std::string>* presetSound) {
  _play = std::move(play);
  _dicPreset.clear();
  if (presetEvent == nullptr || presetSound == nullptr) return;
  const std::size_t pairs = std::min(presetEvent->size(), presetSound->size());
  for (std::size_t i = 0; i < pairs; ++i) _dicPreset[(*presetEvent)[i]] = (*presetSound)[i];
}

void QoSoundCtrl::OnEventSound(const std::string& soundID) {
  auto preset = _dicPreset.find(soundID);
  _play(preset != _dicPreset.end() ? preset->second : soundID);
}

}  // namespace com::qoro::core
