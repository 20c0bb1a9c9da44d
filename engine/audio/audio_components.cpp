/*
 * Binds the audio source's serialised names straight to its members rather than its setters, so a
 * volume from a template is first clamped when the mixer's Play receives it.
 */
#include "engine/audio/audio_components.h"

#include "engine/assets/component_registry.h"
#include "engine/audio/audio_source.h"

namespace engine {

void AudioSource::Describe(ComponentType<AudioSource>& type) {
  type.Name("AudioSource")
      .Field("clip", &AudioSource::clip_)
      .Field("volume", &AudioSource::volume_)
      .Field("loop", &AudioSource::loop_)
      .Field("playOnAwake", &AudioSource::play_on_awake_);
}

void RegisterAudioComponents(ComponentRegistry& registry) { registry.Register<AudioSource>(); }

}  // namespace engine
