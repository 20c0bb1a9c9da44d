#pragma once

#include <cstdint>
#include <vector>

#include "tools/sound/sound_description.h"

namespace tools::sound {

constexpr int kSampleRate = 44100;

// Frames a sound of this length has: its length in seconds at 44.1 kHz, rounded.
int FrameCount(const SoundDescription& sound);

// Mixes the voices, adds the echo, fades the ends and scales the result so that its loudest
// sample is exactly `peak` of full scale: nothing clips. Mono 16-bit.
std::vector<std::int16_t> Synthesize(const SoundDescription& sound);

}  // namespace tools::sound
