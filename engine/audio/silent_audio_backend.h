#pragma once

#include "engine/audio/audio_backend.h"

namespace engine {

// Plays nothing. Used headless and when no audio device exists; the mixer still advances
// play positions and ends clips, so game code sees the same sound bookkeeping.
class SilentAudioBackend final : public AudioBackend {
 public:
  std::string_view name() const override { return "silent"; }
  void Start(VoiceId, const std::shared_ptr<AudioClip>&, float, bool, float) override {}
  void Stop(VoiceId) override {}
  void SetPaused(VoiceId, bool) override {}
  void SetVolume(VoiceId, float) override {}
};

}  // namespace engine
