#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/assets/audio_clip.h"

namespace engine {

using VoiceId = std::uint64_t;

// Where the mixer's voices become sound. The mixer keeps every voice's position and end on
// the frame clock; a back-end only mirrors start, stop, pause and volume on a device.
// All calls come from the main thread.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  virtual std::string_view name() const = 0;
  // Starts the voice `offset` seconds into the clip, replacing whatever the voice played.
  // A looping voice goes on from the clip's start after its end.
  virtual void Start(VoiceId voice, const std::shared_ptr<AudioClip>& clip, float offset, bool loop,
                     float volume) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void SetPaused(VoiceId voice, bool paused) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  // Once a frame, after the mixer advanced its voices.
  virtual void Update() {}
};

}  // namespace engine
