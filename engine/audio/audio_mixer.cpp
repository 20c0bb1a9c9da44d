/*
 * Keeps a table of voices as the authority on position, volume and pause, and mirrors each change
 * to the back-end, which is never asked for its state. Calls that can change the summed peak go
 * through Limit, which sets one gain shared by all voices, and Out folds that gain into the volume
 * the back-end gets. Once a frame OnInput advances positions, drops ended voices, then lets the
 * gain recover.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/silent_audio_backend.h"
#include "engine/core/runtime.h"

namespace engine {

AudioMixer::AudioMixer(Runtime& runtime)
    : runtime_(runtime), backend_(std::make_unique<SilentAudioBackend>()) {}

AudioMixer::~AudioMixer() {
  for (auto& [id, voice] : voices_) backend_->Stop(id);
}

void AudioMixer::SetBackend(std::unique_ptr<AudioBackend> backend) {
  for (auto& [id, voice] : voices_) backend_->Stop(id);
  backend_ = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
  for (auto& [id, voice] : voices_) {
    backend_->Start(id, voice.clip, voice.position, voice.loop, Out(voice));
    // Start has no paused argument, so a paused voice must be paused again after it.
    if (voice.paused) backend_->SetPaused(id, true);
  }
}

void AudioMixer::SetMasterVolume(float volume) {
  master_volume_ = std::clamp(volume, 0.0f, 1.0f);
  Limit(0);
  // Limit returns early when the gain is unchanged, so the new master volume still has to be sent
  // here.
  for (auto& [id, voice] : voices_) backend_->SetVolume(id, Out(voice));
}

VoiceId AudioMixer::Play(std::shared_ptr<AudioClip> clip, float offset, bool loop, float volume) {
  if (!clip || clip->length() <= 0) return 0;
  VoiceId id = next_voice_++;
  Voice voice{std::move(clip), 0, std::clamp(volume, 0.0f, 1.0f), loop, false};
  // The clip has been moved into the voice by now, so its length is read from there.
  voice.position = std::clamp(offset, 0.0f, voice.clip->length());
  auto it = voices_.emplace(id, std::move(voice)).first;
  // Room first, then the new voice starts at the limited volume.
  Limit(0);
  backend_->Start(id, it->second.clip, it->second.position, it->second.loop, Out(it->second));
  return id;
}

void AudioMixer::Stop(VoiceId voice) {
  // An unknown id, including the 0 from a refused Play, erases nothing and never reaches the
  // back-end.
  if (voices_.erase(voice) != 0) backend_->Stop(voice);
}

void AudioMixer::SetPaused(VoiceId voice, bool paused) {
  auto it = voices_.find(voice);
  if (it == voices_.end() || it->second.paused == paused) return;
  it->second.paused = paused;
  // Resuming adds this voice's peak, so the gain drops before it sounds. Pausing frees room, but a
  // zero delta leaves the rise to later frames.
  Limit(0);
  backend_->SetPaused(voice, paused);
}

void AudioMixer::SetVolume(VoiceId voice, float volume) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  it->second.volume = std::clamp(volume, 0.0f, 1.0f);
  Limit(0);
  backend_->SetVolume(voice, Out(it->second));
}

void AudioMixer::SetLoop(VoiceId voice, bool loop) {
  auto it = voices_.find(voice);
  if (it == voices_.end() || it->second.loop == loop) return;
  it->second.loop = loop;
  // The device needs to know where to go at the clip's end: restart it where it stands.
  Seek(voice, it->second.position);
}

void AudioMixer::Seek(VoiceId voice, float seconds) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  Voice& v = it->second;
  v.position = std::clamp(seconds, 0.0f, v.clip->length());
  backend_->Start(voice, v.clip, v.position, v.loop, Out(v));
  if (v.paused) backend_->SetPaused(voice, true);
}

bool AudioMixer::IsPaused(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && it->second.paused;
}

float AudioMixer::Position(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? 0.0f : it->second.position;
}

void AudioMixer::OnInput() {
  Advance(runtime_.frameState().delta);
  // Runs after Advance so that voices which just ended no longer count towards the peak.
  Limit(runtime_.frameState().delta);
  backend_->Update();
}

float AudioMixer::PeakSum() const {
  float sum = 0;
  for (const auto& [id, voice] : voices_) {
    if (!voice.paused) sum += voice.clip->peak() * voice.volume * master_volume_;
  }
  return sum;
}

float AudioMixer::mixPeak() const { return PeakSum() * gain_; }

void AudioMixer::Limit(float delta) {
  const float sum = PeakSum();
  const float room = sum > kCeiling ? kCeiling / sum : 1.0f;
  // With gain 1 and a sum of 1.8, room is 0.5 and the gain falls there at once. If the sum then
  // drops to 0.9, a 0.1 s frame raises it to 0.65.
  const float gain = room < gain_ ? room : std::min(room, gain_ + kReleasePerSecond * delta);
  if (gain == gain_) return;
  gain_ = gain;
  for (auto& [id, voice] : voices_) backend_->SetVolume(id, Out(voice));
}

void AudioMixer::Advance(float delta) {
  std::vector<VoiceId> ended;
  for (auto& [id, voice] : voices_) {
    if (voice.paused) continue;
    float length = voice.clip->length();
    voice.position += delta;
    if (voice.position < length) continue;
    if (voice.loop) {
      // Keeps the overshoot: 2.9 s plus 0.2 s in a 3 s clip gives 0.1 s.
      voice.position = std::fmod(voice.position, length);
    } else {
      ended.push_back(id);
    }
  }
  // Stop erases from voices_, which would invalidate the iterator of the loop above, so ended
  // voices are stopped afterwards.
  for (VoiceId id : ended) Stop(id);
}

}  // namespace engine
