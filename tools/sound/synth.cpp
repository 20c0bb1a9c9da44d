/*
 * Renders a sound description into 16-bit samples. Synthesize makes one buffer of doubles for the
 * whole sound, and AddVoice adds each voice into it sample by sample: oscillator, partials,
 * optional filter, then gain and envelope. The echo, the end fades and the scaling then work on
 * the finished mix, in that order, so the peak is measured on what is really written. A single
 * noise generator is passed through all voices, so their order affects the noise each one gets.
 */
#include "tools/sound/synth.h"

#include <algorithm>
#include <cmath>

namespace tools::sound {

namespace {

constexpr double kTau = 6.283185307179586;

// Fixed-seed noise so every build writes the same bytes.
class Noise {
 public:
  // A xorshift generator: the state must not be zero, or it would stay zero. The top 53 bits
  // divided by 2^52 give 0 to just under 2, and subtracting 1 centres that around zero.
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return static_cast<float>(static_cast<double>(state_ >> 11) / 4503599627370496.0 - 1.0);
  }

 private:
  std::uint64_t state_ = 0x2545F4914F6CDD1Dull;
};

// Band-limited step correction for the square and saw edges.
double PolyBlep(double t, double dt) {
  // t is the phase from 0 to 1 and dt the phase step per sample. The result is non-zero only
  // within one step of the wrap: it runs from -1 at t = 0 back to 0, and rises towards 1 just
  // before t = 1.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

// Biquad (the usual cookbook forms), coefficients recomputed as the cut-off sweeps.
class Biquad {
 public:
  void Set(Filter::Kind kind, double freq, double q) {
    // Keeps the cut-off below half the sample rate, at most 19845 Hz, where the formulas still
    // hold.
    freq = std::clamp(freq, 20.0, kSampleRate * 0.45);
    const double w = kTau * freq / kSampleRate;
    const double alpha = std::sin(w) / (2 * std::max(q, 0.05));
    const double c = std::cos(w);
    double b0, b1, b2;
    switch (kind) {
      case Filter::Kind::Lowpass:
        b0 = (1 - c) / 2, b1 = 1 - c, b2 = (1 - c) / 2;
        break;
      case Filter::Kind::Highpass:
        b0 = (1 + c) / 2, b1 = -(1 + c), b2 = (1 + c) / 2;
        break;
      default:
        b0 = alpha, b1 = 0, b2 = -alpha;
        break;
    }
    const double a0 = 1 + alpha;
    // Dividing by a0 here spares Process the division. The sample history is left alone, so a
    // sweep can change the coefficients without restarting the filter.
    b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0, a1_ = -2 * c / a0, a2_ = (1 - alpha) / a0;
  }
  double Process(double x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older values must be moved first, or x1_ and y1_ would be overwritten before they are
    // passed on.
    x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
    return y;
  }

 private:
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

double Envelope(const Voice& v, double t, double duration) {
  double level;
  if (t < v.attack) {
    level = t / std::max<double>(v.attack, 1e-6);
  } else if (v.decay > 0) {
    // Falls from 1 towards the sustain level. With sustain 0.2 and decay 0.1, the level 0.1 s
    // after the attack is 0.2 + 0.8 * 0.368, about 0.49.
    level = v.sustain + (1 - v.sustain) * std::exp(-(t - v.attack) / v.decay);
  } else {
    level = 1;
  }
  const double untilEnd = duration - t;
  // The release lies inside the duration and multiplies whatever level the voice has, so it
  // doesn't lengthen the voice.
  if (v.release > 0 && untilEnd < v.release) level *= std::max(0.0, untilEnd / v.release);
  return level;
}

void AddVoice(const Voice& v, float length, std::vector<double>& mix, Noise& noise) {
  const double duration = v.duration > 0 ? v.duration : length - v.start;
  const int first = static_cast<int>(std::lround(v.start * kSampleRate));
  const int count = static_cast<int>(std::lround(duration * kSampleRate));
  // Slot 0 is the main oscillator; partial p uses slot p + 1.
  std::vector<double> phases(v.partials.size() + 1, 0.0);
  Biquad filter;
  for (int i = 0; i < count; ++i) {
    const int at = first + i;
    if (at < 0) continue;
    if (at >= static_cast<int>(mix.size())) break;
    const double t = static_cast<double>(i) / kSampleRate;
    // Dividing by count - 1 makes the last sample land exactly on the end frequency; a
    // single-sample voice stays at the start.
    const double progress = count > 1 ? static_cast<double>(i) / (count - 1) : 0.0;
    // Equal times give equal ratios: a glide from 220 to 880 Hz passes 440 Hz halfway.
    double freq = v.freqFrom * std::pow(static_cast<double>(v.freqTo) / v.freqFrom, progress);
    if (v.vibratoRate > 0) freq *= std::pow(2.0, v.vibratoDepth * std::sin(kTau * v.vibratoRate * t) / 12.0);
    const double dt = freq / kSampleRate;
    double& phase = phases[0];
    double s = 0;
    switch (v.wave) {
      case Voice::Wave::Sine:
        s = std::sin(kTau * phase);
        break;
      case Voice::Wave::Triangle:
        s = 1 - 4 * std::abs(phase - 0.5);
        break;
      case Voice::Wave::Square:
        // The wave jumps up at phase 0 and down at 0.5, so the correction is applied twice, the
        // second time shifted by half a cycle and with the opposite sign.
        s = (phase < 0.5 ? 1.0 : -1.0) + PolyBlep(phase, dt) - PolyBlep(std::fmod(phase + 0.5, 1.0), dt);
        break;
      case Voice::Wave::Saw:
        s = 2 * phase - 1 - PolyBlep(phase, dt);
        break;
      case Voice::Wave::Noise:
        s = noise.Next();
        break;
    }
    // The phase is accumulated rather than computed from t, so the wave stays continuous while a
    // glide or vibrato changes the frequency.
    phase = std::fmod(phase + dt, 1.0);
    for (std::size_t p = 0; p < v.partials.size(); ++p) {
      double& ph = phases[p + 1];
      s += v.partials[p].second * std::sin(kTau * ph);
      // Partials step by a multiple of the same dt and so follow the glide and vibrato.
      ph = std::fmod(ph + dt * v.partials[p].first, 1.0);
    }
    if (v.filter) {
      // Coefficients cost several trigonometric and power calls, so they are renewed every 32
      // samples, about 0.7 ms.
      if (i % 32 == 0) {
        const double cutoff =
            v.filter->from * std::pow(static_cast<double>(v.filter->to) / v.filter->from, progress);
        filter.Set(v.filter->kind, cutoff, v.filter->q);
      }
      s = filter.Process(s);
    }
    mix[at] += s * v.gain * Envelope(v, t, duration);
  }
}

}  // namespace

int FrameCount(const SoundDescription& sound) {
  return static_cast<int>(std::lround(sound.length * kSampleRate));
}

std::vector<std::int16_t> Synthesize(const SoundDescription& sound) {
  std::vector<double> mix(static_cast<std::size_t>(std::max(FrameCount(sound), 0)), 0.0);
  Noise noise;
  for (const Voice& voice : sound.voices) AddVoice(voice, sound.length, mix, noise);
  if (sound.echo) {
    // At least one sample, because with a delay of 0 wet[i] would be computed from itself.
    const auto delay = static_cast<std::size_t>(std::max(1L, std::lround(sound.echo->delay * kSampleRate)));
    std::vector<double> wet(mix.size(), 0.0);
    for (std::size_t i = delay; i < mix.size(); ++i)
      wet[i] = (mix[i - delay] + wet[i - delay]) * sound.echo->feedback;
    // Dividing by the feedback makes "mix" the level of the first repeat. With feedback 0.3 and
    // mix 0.3 the repeats come at 0.3, 0.09 and so on. With feedback 0 the wet signal is all zero
    // and no repeat is heard.
    for (std::size_t i = 0; i < mix.size(); ++i)
      mix[i] += wet[i] * sound.echo->mix / std::max(sound.echo->feedback, 1e-3f);
  }
  // Short fades at both ends: a sound never starts or stops with a jump.
  const std::size_t fadeIn = std::min<std::size_t>(mix.size(), kSampleRate / 1000);
  // 264 samples, against 44 for the fade-in; a shorter sound limits both to its own size.
  const std::size_t fadeOut = std::min<std::size_t>(mix.size(), kSampleRate * 6 / 1000);
  for (std::size_t i = 0; i < fadeIn; ++i) mix[i] *= static_cast<double>(i) / fadeIn;
  for (std::size_t i = 0; i < fadeOut; ++i) mix[mix.size() - 1 - i] *= static_cast<double>(i) / fadeOut;
  double loudest = 0;
  for (double s : mix) loudest = std::max(loudest, std::abs(s));
  // Voices may add up beyond 1, and this brings them back: with loudest 2.0 and peak 0.8 the scale
  // is about 13107, so the top sample becomes 26214. A silent mix gets 0 instead of a division by
  // zero.
  const double scale = loudest > 0 ? std::clamp<double>(sound.peak, 0.0, 0.99) * 32767.0 / loudest : 0.0;
  std::vector<std::int16_t> out(mix.size());
  for (std::size_t i = 0; i < mix.size(); ++i)
    out[i] = static_cast<std::int16_t>(std::lround(mix[i] * scale));
  return out;
}

}  // namespace tools::sound
