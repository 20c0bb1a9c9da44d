#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tools::sound {

struct WavData {
  int channels = 0;
  int sampleRate = 0;
  int bitsPerSample = 0;
  std::vector<std::int16_t> samples;
};

// 16-bit PCM, mono; false when the file cannot be written.
bool WriteWav(const std::string& file, const std::vector<std::int16_t>& samples, int sampleRate);
// Reads a 16-bit PCM file; channels 0 when it is missing or not one.
WavData ReadWav(const std::string& file);

}  // namespace tools::sound
