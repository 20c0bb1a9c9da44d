/*
 * Plays each voice on its own SDL_mixer channel from samples already converted to the device
 * format. Start stops whatever the voice was playing, converts the clip or reuses its cached
 * conversion, takes a channel and records it in voices_; Stop halts the channel and puts its index
 * on free_channels_ for a later Start. Update has to be called regularly, because a looping voice
 * started mid-clip gets its full loop only there.
 */
#include "engine/platform/sdl_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

#include "engine/core/log.h"

namespace engine {

// A clip in the device's sample format.
struct SdlAudioBackend::Converted {
  DeviceFormat device;
  std::vector<Uint8> bytes;
};

// A voice on an SDL channel. The chunk points into `data`, which stays alive while it plays.
struct SdlAudioBackend::Channel {
  int index = -1;
  std::shared_ptr<Converted> data;
  Mix_Chunk chunk{};
  bool loop_pending = false;  // started mid-clip: loop from the start once this part ends
};

namespace {
// Rounds to the nearest step of SDL_mixer's 0..128 range: 0.3 gives 38.4 + 0.5, cut to 38.
int ToMixVolume(float volume) {
  return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}
}  // namespace

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  DeviceFormat device;
  // The device may open with another rate or channel count than requested, so clips are converted
  // to what it reports.
  Mix_QuerySpec(&device.frequency, &device.format, &device.channels);
  // Drops SDL_mixer's default channels so its count matches channel_count_, which starts at 0.
  Mix_AllocateChannels(0);
  return std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend(device));
}

SdlAudioBackend::SdlAudioBackend(DeviceFormat device) : device_(device) {}

SdlAudioBackend::~SdlAudioBackend() {
  // Halted before voices_ is cleared, since playing channels read sample bytes the voices keep
  // alive.
  Mix_HaltChannel(-1);
  voices_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<SdlAudioBackend::Converted> SdlAudioBackend::Convert(AudioClip& clip) {
  if (clip.backend) {
    auto cached = std::static_pointer_cast<Converted>(clip.backend);
    if (cached->device == device_) return cached;
  }
  auto converted = std::make_shared<Converted>();
  converted->device = device_;
  SDL_AudioCVT cvt;
  int built = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip.channels), clip.sample_rate,
                                device_.format, static_cast<Uint8>(device_.channels), device_.frequency);
  std::size_t source_bytes = clip.samples.size() * sizeof(std::int16_t);
  if (built < 0) {
    Log::Error("audio: cannot convert clip '{}': {}", clip.path, SDL_GetError());
    return nullptr;
  }
  // SDL converts in place, so the buffer needs room for the data at its largest: 1000 source bytes
  // with len_mult 4 take 4000.
  converted->bytes.resize(std::max<std::size_t>(source_bytes * std::max(cvt.len_mult, 1), 1));
  std::memcpy(converted->bytes.data(), clip.samples.data(), source_bytes);
  if (built == 1) {
    cvt.len = static_cast<int>(source_bytes);
    cvt.buf = converted->bytes.data();
    if (SDL_ConvertAudio(&cvt) != 0) {
      Log::Error("audio: cannot convert clip '{}': {}", clip.path, SDL_GetError());
      return nullptr;
    }
    converted->bytes.resize(static_cast<std::size_t>(cvt.len_cvt));
  } else {
    converted->bytes.resize(source_bytes);
  }
  clip.backend = converted;
  return converted;
}

// Reuses the last freed index, or grows the pool by one: with 3 channels it allocates 4 and
// returns 3.
int SdlAudioBackend::TakeChannel() {
  if (!free_channels_.empty()) {
    int index = free_channels_.back();
    free_channels_.pop_back();
    return index;
  }
  channel_count_ = Mix_AllocateChannels(channel_count_ + 1);
  return channel_count_ - 1;
}

void SdlAudioBackend::Release(Channel& channel) {
  // Halting holds the device lock, so the chunk is no longer read once it returns.
  Mix_HaltChannel(channel.index);
  free_channels_.push_back(channel.index);
}

void SdlAudioBackend::Start(VoiceId voice, const std::shared_ptr<AudioClip>& clip, float offset, bool loop,
                            float volume) {
  Stop(voice);
  if (!clip) return;
  auto data = Convert(*clip);
  if (!data || data->bytes.empty()) return;

  auto channel = std::make_unique<Channel>();
  channel->data = data;
  int frame_bytes = SDL_AUDIO_BITSIZE(device_.format) / 8 * device_.channels;
  std::size_t frames = data->bytes.size() / frame_bytes;
  // Counting whole frames keeps left and right aligned: 0.5 s at 44100 Hz is frame 22050, byte
  // 88200 in 16-bit stereo. An offset past the end leaves no bytes, and Start returns before
  // taking a channel.
  std::size_t first = std::min(frames, static_cast<std::size_t>(std::max(0.0f, offset) * device_.frequency));
  channel->chunk.allocated = 0;
  channel->chunk.abuf = data->bytes.data() + first * frame_bytes;
  channel->chunk.alen = static_cast<Uint32>((frames - first) * frame_bytes);
  channel->chunk.volume = MIX_MAX_VOLUME;
  channel->loop_pending = loop && first > 0;
  if (channel->chunk.alen == 0) return;

  channel->index = TakeChannel();
  Mix_Volume(channel->index, ToMixVolume(volume));
  // Looping a chunk that begins mid-clip would repeat only its tail, so that case plays once and
  // leaves the loop to Update.
  if (Mix_PlayChannel(channel->index, &channel->chunk, loop && first == 0 ? -1 : 0) < 0) {
    Log::Error("audio: cannot play clip '{}': {}", clip->path, Mix_GetError());
    free_channels_.push_back(channel->index);
    return;
  }
  // Moving the pointer leaves the Channel itself in place, which matters because SDL_mixer keeps
  // the address of its chunk.
  voices_[voice] = std::move(channel);
}

void SdlAudioBackend::Stop(VoiceId voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  Release(*it->second);
  voices_.erase(it);
}

void SdlAudioBackend::SetPaused(VoiceId voice, bool paused) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  if (paused) {
    Mix_Pause(it->second->index);
  } else {
    Mix_Resume(it->second->index);
  }
}

void SdlAudioBackend::SetVolume(VoiceId voice, float volume) {
  auto it = voices_.find(voice);
  if (it != voices_.end()) Mix_Volume(it->second->index, ToMixVolume(volume));
}

void SdlAudioBackend::Update() {
  for (auto& [id, channel] : voices_) {
    // A paused channel still counts as playing, so a paused voice is not restarted here.
    if (!channel->loop_pending || Mix_Playing(channel->index) != 0) continue;
    channel->loop_pending = false;
    channel->chunk.abuf = channel->data->bytes.data();
    channel->chunk.alen = static_cast<Uint32>(channel->data->bytes.size());
    Mix_PlayChannel(channel->index, &channel->chunk, -1);
  }
}

int SdlAudioBackend::playingChannels() const { return Mix_Playing(-1); }

}  // namespace engine
