#pragma once

#include <memory>
#include <unordered_map>

#include "engine/audio/audio_backend.h"
#include "engine/core/subsystem.h"

namespace engine {

class Runtime;

// One voice (channel) per playing sound, so any number of effects overlap. Positions advance
// by the capped frame time at the start of each frame; a clip that reaches its length ends
// (or wraps when looping). Audio sources play through here; the back-end is silent until a
// window opens a real device.
//
// A limiter keeps the sum of the playing voices' peaks (clip peak x volume x master) under
// kCeiling, so the mix can never clip: when a voice starts it pulls every voice down at once,
// and the gain comes back up by kReleasePerSecond once there is room again.
class AudioMixer final : public Subsystem {
 public:
  static constexpr float kCeiling = 0.9f;
  static constexpr float kReleasePerSecond = 1.5f;

  explicit AudioMixer(Runtime& runtime);
  ~AudioMixer() override;

  // nullptr goes back to the silent back-end. Voices already playing restart on the new one.
  void SetBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend& backend() { return *backend_; }

  // Scales every voice; 0 silences everything without stopping it.
  float masterVolume() const { return master_volume_; }
  void SetMasterVolume(float volume);

  // Starts a voice; returns 0 (nothing plays) for an empty clip.
  VoiceId Play(std::shared_ptr<AudioClip> clip, float offset, bool loop, float volume);
  void Stop(VoiceId voice);
  void SetPaused(VoiceId voice, bool paused);
  void SetVolume(VoiceId voice, float volume);
  void SetLoop(VoiceId voice, bool loop);
  // Moves a voice to `seconds` into its clip (clamped to the clip).
  void Seek(VoiceId voice, float seconds);

  // A voice exists from Play until Stop or the end of its clip; paused voices still exist.
  bool Exists(VoiceId voice) const { return voices_.count(voice) != 0; }
  bool IsPaused(VoiceId voice) const;
  // Seconds into the clip; 0 for a voice that no longer exists.
  float Position(VoiceId voice) const;
  int voiceCount() const { return static_cast<int>(voices_.size()); }
  // The limiter's gain now (1 when the mix has room), and the worst sample the mix can reach
  // with it, as a share of full scale.
  float limiterGain() const { return gain_; }
  float mixPeak() const;

  SubsystemPhase phase() const override { return SubsystemPhase::kOutput; }

  void OnInput() override;

 private:
  struct Voice {
    std::shared_ptr<AudioClip> clip;
    float position = 0;
    float volume = 1;
    bool loop = false;
    bool paused = false;
  };

  void Advance(float delta);
  // The sum of the voices' peaks before the limiter.
  float PeakSum() const;
  // Moves the limiter's gain (at once when lower is needed, by `delta`'s release otherwise)
  // and gives every voice its volume when the gain changed.
  void Limit(float delta);
  float Out(const Voice& voice) const { return voice.volume * master_volume_ * gain_; }

  Runtime& runtime_;
  std::unique_ptr<AudioBackend> backend_;
  std::unordered_map<VoiceId, Voice> voices_;
  VoiceId next_voice_ = 1;
  float master_volume_ = 1;
  float gain_ = 1;
};

}  // namespace engine
