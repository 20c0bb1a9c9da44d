/*
 * Checks synthesised sound directly as 16-bit samples, without going through WAV files. The
 * shipped descriptions are loaded once and shared by the tests that look at names, lengths, levels
 * and pitch, while small hand-built descriptions cover extreme voice gains. Loudness is judged by
 * the largest sample magnitude, and pitch is estimated from how well a sound matches a delayed
 * copy of itself.
 */
#include "tools/sound/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "tools/sound/sound_catalog.h"

namespace {

using tools::sound::kSampleRate;

const tools::sound::SoundCatalog& ShippedSoundCatalog() {
  static const auto catalog = tools::sound::LoadSounds(GLINT_SOUND_DESCRIPTION);
  return catalog;
}

// The pointer refers into the static catalog, so it stays valid between calls; null means no sound
// has that name.
const tools::sound::SoundDescription* Find(const std::string& name) {
  for (const auto& s : ShippedSoundCatalog().sounds) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

int Peak(const std::vector<std::int16_t>& samples) {
  int peak = 0;
  // Widened to int because the magnitude of -32768 does not fit in 16 bits.
  for (std::int16_t s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

// Fundamental from the first strong autocorrelation peak over the opening of the sound.
double Pitch(const std::vector<std::int16_t>& samples) {
  // Skips the first 5 ms and compares a 30 ms window. At 44100 Hz that is 220 and 1323 samples,
  // with lags from 22 to 294, so the highest index read is 1836 and the input must be longer than
  // that.
  const int begin = kSampleRate / 200, length = kSampleRate * 3 / 100;
  const int minLag = kSampleRate / 2000, maxLag = kSampleRate / 150;
  std::vector<double> score(maxLag + 1, 0.0);
  double best = 0;
  for (int lag = minLag; lag <= maxLag; ++lag) {
    for (int i = begin; i < begin + length; ++i)
      score[lag] += static_cast<double>(samples[i]) * samples[i + lag];
    best = std::max(best, score[lag]);
  }
  for (int lag = minLag + 1; lag < maxLag; ++lag) {
    // A periodic sound also matches itself at two or three periods, so the first strong local peak
    // is taken, not the highest, which could give a pitch an octave too low. For C5 the lag is
    // about 84, and 44100 / 84 gives 525 Hz.
    if (score[lag] >= 0.9 * best && score[lag] >= score[lag - 1] && score[lag] >= score[lag + 1]) {
      return static_cast<double>(kSampleRate) / lag;
    }
  }
  return 0;
}

TEST(ShippedSounds, DescriptionHasTheSoundsTheGamePlays) {
  for (const auto& e : ShippedSoundCatalog().errors) ADD_FAILURE() << e;
  std::vector<std::string> wanted{"click",   "click_element", "match3", "magnet",
                                  "reorder", "freeze",        "help",   "win"};
  for (int i = 1; i <= 8; ++i) wanted.push_back("combo" + std::to_string(i));
  for (const auto& name : wanted) EXPECT_NE(Find(name), nullptr) << name;
}

TEST(ShippedSounds, HaveTheirLengthAndPeakWithoutClipping) {
  for (const auto& sound : ShippedSoundCatalog().sounds) {
    const auto samples = tools::sound::Synthesize(sound);
    EXPECT_EQ(static_cast<long>(samples.size()), std::lround(sound.length * kSampleRate)) << sound.name;
    if (sound.music) {
      EXPECT_LE(sound.length, 30.0f) << sound.name << " is music of half a minute at most";
    } else {
      EXPECT_LE(sound.length, 2.0f) << sound.name << " is not a short effect";
    }
    const int peak = Peak(samples);
    EXPECT_NEAR(peak, sound.peak * 32767, 1.5) << sound.name;
    // Stricter than the line above: a sound described with a peak of full scale would fail here.
    EXPECT_LT(peak, 32767) << sound.name;
    // Ends quietly: no click when the clip stops.
    EXPECT_LT(std::abs(samples.back()), 200) << sound.name;
    EXPECT_LT(std::abs(samples.front()), 200) << sound.name;
  }
}

TEST(ShippedSounds, CombosRiseInPitchFromC5) {
  double previous = 0;
  for (int i = 1; i <= 8; ++i) {
    const auto* sound = Find("combo" + std::to_string(i));
    ASSERT_NE(sound, nullptr);
    const double pitch = Pitch(tools::sound::Synthesize(*sound));
    if (i == 1) {
      EXPECT_NEAR(pitch, 523.25, 523.25 * 0.02);
    }
    // `previous` starts at 0, so the first combo only needs a pitch above zero, which also catches
    // Pitch finding none. Later steps must rise by more than 3%, about half a semitone.
    EXPECT_GT(pitch, previous * 1.03) << "combo" << i;
    previous = pitch;
  }
}

TEST(Synth, MixIsScaledToThePeakWhateverTheVoiceGains) {
  tools::sound::SoundDescription loud;
  loud.length = 0.2f;
  loud.peak = 0.5f;
  tools::sound::Voice v;
  v.gain = 40;  // far over full scale before scaling
  loud.voices = {v, v};
  const auto samples = tools::sound::Synthesize(loud);
  // The target is 16383.5, so a peak from 16382 to 16385 passes.
  EXPECT_NEAR(Peak(samples), 0.5 * 32767, 1.5);
}

TEST(Synth, SilentSoundStaysSilent) {
  tools::sound::SoundDescription quiet;
  quiet.length = 0.1f;
  tools::sound::Voice v;
  v.gain = 0;
  quiet.voices = {v};
  // The mix has a peak of zero, so there is nothing to scale up to the target, yet the full 0.1 s
  // of samples must still come out.
  const auto samples = tools::sound::Synthesize(quiet);
  EXPECT_EQ(samples.size(), 4410u);
  EXPECT_EQ(Peak(samples), 0);
}

}  // namespace
