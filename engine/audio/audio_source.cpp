/*
 * Turns one component's play requests into mixer voices. The source remembers the id of its last
 * voice, and as the mixer does not report a clip's end, that id can be stale; queries therefore
 * ask the mixer whether the voice still exists. While nothing plays, the start time holds the
 * position that the next Play uses up.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_mixer.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace engine {

AudioMixer* AudioSource::Mixer() const {
  // Nothing plays outside a running scene.
  Scene* scene = gameObject().scene();
  Runtime* runtime = scene != nullptr ? scene->runtime() : nullptr;
  return runtime ? &runtime->Get<AudioMixer>() : nullptr;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  // Setting the same clip again lets it play on undisturbed.
  if (clip == clip_) return;
  Stop();
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (voice_ != 0) {
    if (AudioMixer* mixer = Mixer()) mixer->SetVolume(voice_, volume_);
  }
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  if (voice_ != 0) {
    if (AudioMixer* mixer = Mixer()) mixer->SetLoop(voice_, loop_);
  }
}

void AudioSource::Play() {
  if (!clip_) return;
  if (!isActiveAndEnabled()) {
    Log::Warn("AudioSource on '{}': cannot play while disabled", name());
    return;
  }
  AudioMixer* mixer = Mixer();
  if (mixer == nullptr) return;
  if (voice_ != 0) mixer->Stop(voice_);
  voice_ = mixer->Play(clip_, start_time_, loop_, volume_);
  // The preset position serves one Play; the next starts from 0 unless SetTime is called again.
  start_time_ = 0;
}

void AudioSource::Stop() {
  // Cleared before the voice check, so Stop also rewinds a source that is idle.
  start_time_ = 0;
  if (voice_ == 0) return;
  if (AudioMixer* mixer = Mixer()) mixer->Stop(voice_);
  voice_ = 0;
}

void AudioSource::Pause() {
  if (voice_ == 0) return;
  if (AudioMixer* mixer = Mixer()) mixer->SetPaused(voice_, true);
}

void AudioSource::UnPause() {
  if (voice_ == 0) return;
  if (AudioMixer* mixer = Mixer()) mixer->SetPaused(voice_, false);
}

bool AudioSource::isPlaying() const {
  if (voice_ == 0) return false;
  AudioMixer* mixer = Mixer();
  return mixer != nullptr && mixer->Exists(voice_) && !mixer->IsPaused(voice_);
}

bool AudioSource::isPaused() const {
  if (voice_ == 0) return false;
  AudioMixer* mixer = Mixer();
  return mixer != nullptr && mixer->IsPaused(voice_);
}

float AudioSource::time() const {
  AudioMixer* mixer = voice_ != 0 ? Mixer() : nullptr;
  if (mixer != nullptr && mixer->Exists(voice_)) return mixer->Position(voice_);
  return start_time_;
}

void AudioSource::SetTime(float seconds) {
  // Without a clip the limit is 0, so a time set before the clip is lost.
  float limit = clip_ ? clip_->length() : 0.0f;
  float clamped = std::clamp(seconds, 0.0f, limit);
  AudioMixer* mixer = voice_ != 0 ? Mixer() : nullptr;
  if (mixer != nullptr && mixer->Exists(voice_)) {
    mixer->Seek(voice_, clamped);
  } else {
    // The voice ended on its own: drop its id and keep the position for Play.
    voice_ = 0;
    start_time_ = clamped;
  }
}

void AudioSource::OnEnable() {
  // Play refuses a component that is not live, so the scene must have marked it live before this
  // hook.
  if (play_on_awake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
