#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tools::sound {

// A filter swept from `from` to `to` Hz over the voice (exponentially).
struct Filter {
  enum class Kind { Lowpass, Highpass, Bandpass };
  Kind kind = Kind::Lowpass;
  float from = 1000;
  float to = 1000;
  float q = 0.707f;
};

// One oscillator (or noise source) with its own pitch glide, envelope and filter.
struct Voice {
  enum class Wave { Sine, Triangle, Square, Saw, Noise };
  Wave wave = Wave::Sine;
  float freqFrom = 440;  // Hz at the voice's start
  float freqTo = 440;    // Hz at its end (exponential glide)
  float start = 0;       // seconds into the sound
  float duration = 0;    // seconds; 0 = to the end of the sound
  float attack = 0.005f;
  float decay = 0;        // time constant of the exponential fall after the attack; 0 = none
  float sustain = 0;      // level the fall settles at
  float release = 0.01f;  // fade at the voice's end
  float gain = 1;
  std::vector<std::pair<float, float>> partials;  // extra sines: frequency ratio, gain
  float vibratoRate = 0;
  float vibratoDepth = 0;  // semitones
  std::optional<Filter> filter;
};

struct Echo {
  float delay = 0.1f;
  float feedback = 0.3f;
  float mix = 0.3f;
};

struct SoundDescription {
  std::string name;  // written as "sound/<name>.wav"
  std::string about;
  std::string origin;   // "sounds.json: sounds[3]" for messages
  float length = 0.5f;  // seconds
  float peak = 0.8f;    // the loudest sample, as a share of full scale
  // A music track: it may run up to 30 seconds (an effect up to 10).
  bool music = false;
  std::vector<Voice> voices;
  std::optional<Echo> echo;
};

}  // namespace tools::sound
