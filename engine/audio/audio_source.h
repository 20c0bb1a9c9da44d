#pragma once

#include <memory>

#include "engine/assets/audio_clip.h"
#include "engine/audio/audio_backend.h"
#include "engine/core/component.h"

namespace engine {

class AudioMixer;
template <class T>
class ComponentType;

// Plays one clip through the runtime's audio mixer. Each Play takes its own mixer voice, so
// several sources sound at once. Disabling the source stops it; enabling it plays the clip
// when "play on awake" is set.
class AudioSource : public Component {
 public:
  static void Describe(ComponentType<AudioSource>& type);

  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  // A new clip stops whatever this source was playing.
  void SetClip(std::shared_ptr<AudioClip> clip);

  float volume() const { return volume_; }
  // Applies at once, also to a clip already playing.
  void SetVolume(float volume);
  bool loop() const { return loop_; }
  void SetLoop(bool loop);
  bool playOnAwake() const { return play_on_awake_; }
  void SetPlayOnAwake(bool play) { play_on_awake_ = play; }

  // Plays from the position set while stopped (else the start); restarts a playing clip.
  void Play();
  // Stops and rewinds to the start.
  void Stop();
  void Pause();
  void UnPause();
  // Playing and not paused.
  bool isPlaying() const;
  bool isPaused() const;

  // Seconds into the clip. Set while stopped, it is where the next Play starts.
  float time() const;
  void SetTime(float seconds);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  AudioMixer* Mixer() const;

  std::shared_ptr<AudioClip> clip_;
  float volume_ = 1;
  bool loop_ = false;
  bool play_on_awake_ = true;
  float start_time_ = 0;
  VoiceId voice_ = 0;
};

}  // namespace engine
