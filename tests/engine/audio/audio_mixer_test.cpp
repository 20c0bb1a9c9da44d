#include "engine/audio/audio_mixer.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/core/headless_driver.h"

namespace {

using engine::AudioMixer;

// A clip whose loudest sample is `peak` of full scale.
std::shared_ptr<engine::AudioClip> Clip(float seconds, float peak) {
  auto clip = std::make_shared<engine::AudioClip>();
  clip->path = "sound/test";
  clip->sample_rate = 1600;
  clip->samples.assign(static_cast<std::size_t>(seconds * 1600), 0);
  clip->samples[1] = static_cast<std::int16_t>(peak * 32768.0f);
  return clip;
}

// What a device is told: each voice's volume as last set.
class VolumeBackend final : public engine::AudioBackend {
 public:
  explicit VolumeBackend(std::map<engine::VoiceId, float>& volumes) : volumes_(volumes) {}
  std::string_view name() const override { return "volumes"; }
  void Start(engine::VoiceId voice, const std::shared_ptr<engine::AudioClip>&, float, bool,
             float volume) override {
    volumes_[voice] = volume;
  }
  void Stop(engine::VoiceId voice) override { volumes_.erase(voice); }
  void SetPaused(engine::VoiceId, bool) override {}
  void SetVolume(engine::VoiceId voice, float volume) override { volumes_[voice] = volume; }

 private:
  std::map<engine::VoiceId, float>& volumes_;
};

TEST(AudioMixerLimiter, TheDeviceNeverGetsMoreThanTheCeilingAndTheGainComesBack) {
  std::map<engine::VoiceId, float> volumes;  // outlives the mixer, which stops its voices last
  engine::HeadlessDriver driver;
  AudioMixer& mixer = driver.runtime().Get<AudioMixer>();
  mixer.SetBackend(std::make_unique<VolumeBackend>(volumes));
  std::map<engine::VoiceId, float> peaks;
  // The sum the device can reach with the volumes it was given.
  const auto worst = [&] {
    float sum = 0;
    for (const auto& [voice, volume] : volumes) sum += peaks[voice] * volume;
    return sum;
  };

  const engine::VoiceId music = mixer.Play(Clip(10, 0.4f), 0, true, 1);
  peaks[music] = 0.4f;
  EXPECT_FLOAT_EQ(mixer.limiterGain(), 1) << "one quiet voice has room";
  EXPECT_FLOAT_EQ(volumes[music], 1);

  // A fanfare, a chime and a ding at once, the way a win lands on a match.
  for (float peak : {0.8f, 0.75f, 0.72f}) {
    const engine::VoiceId effect = mixer.Play(Clip(0.5f, peak), 0, false, 1);
    peaks[effect] = peak;
    EXPECT_LE(worst(), AudioMixer::kCeiling + 1e-4f) << "at once, as the voice starts";
  }
  EXPECT_LT(mixer.limiterGain(), 0.5f);
  EXPECT_NEAR(mixer.mixPeak(), AudioMixer::kCeiling, 1e-4f);
  for (int frame = 0; frame < 30; ++frame) {
    driver.Advance(1, 1.0f / 60);
    EXPECT_LE(worst(), AudioMixer::kCeiling + 1e-4f) << "frame " << frame;
  }
  // The effects are over: the music comes back up, not at once.
  driver.Advance(1, 1.0f / 60);
  EXPECT_EQ(mixer.voiceCount(), 1);
  EXPECT_LT(mixer.limiterGain(), 1);
  driver.AdvanceSeconds(1, 1.0f / 60);
  EXPECT_FLOAT_EQ(mixer.limiterGain(), 1);
  EXPECT_FLOAT_EQ(volumes[music], 1);
}

TEST(AudioMixerLimiter, QuietVoicesAndPausedOnesAreLeftAlone) {
  engine::HeadlessDriver driver;
  AudioMixer& mixer = driver.runtime().Get<AudioMixer>();
  const engine::VoiceId a = mixer.Play(Clip(2, 0.8f), 0, false, 0.5f);
  const engine::VoiceId b = mixer.Play(Clip(2, 0.8f), 0, false, 0.5f);
  EXPECT_FLOAT_EQ(mixer.limiterGain(), 1) << "0.4 + 0.4 fits under the ceiling";
  mixer.SetVolume(b, 1);
  EXPECT_NEAR(mixer.limiterGain(), AudioMixer::kCeiling / 1.2f, 1e-4f);
  mixer.SetPaused(a, true);
  driver.AdvanceSeconds(1);
  EXPECT_FLOAT_EQ(mixer.limiterGain(), 1) << "a paused voice makes no sound";
}

}  // namespace
