#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace engine {

// Plays the mixer's voices through SDL_mixer: one SDL channel per voice, more channels
// allocated as voices overlap. Clips are converted to the device format once and kept on the
// clip (AudioClip::backend).
class SdlAudioBackend final : public AudioBackend {
 public:
  // Opens the default audio device; nullptr, with the reason in `error`, when there is none.
  static std::unique_ptr<SdlAudioBackend> Open(std::string& error);
  ~SdlAudioBackend() override;

  std::string_view name() const override { return "SDL_mixer"; }
  void Start(VoiceId voice, const std::shared_ptr<AudioClip>& clip, float offset, bool loop,
             float volume) override;
  void Stop(VoiceId voice) override;
  void SetPaused(VoiceId voice, bool paused) override;
  void SetVolume(VoiceId voice, float volume) override;
  void Update() override;

  int channelCount() const { return channel_count_; }
  int playingChannels() const;

 private:
  struct DeviceFormat {
    int frequency = 0;
    unsigned short format = 0;
    int channels = 0;
    bool operator==(const DeviceFormat&) const = default;
  };
  struct Converted;
  struct Channel;

  SdlAudioBackend(DeviceFormat device);
  std::shared_ptr<Converted> Convert(AudioClip& clip);
  int TakeChannel();
  void Release(Channel& channel);

  DeviceFormat device_;
  int channel_count_ = 0;
  std::vector<int> free_channels_;
  std::unordered_map<VoiceId, std::unique_ptr<Channel>> voices_;
};

}  // namespace engine
