#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Decoded sound: interleaved 16-bit samples. The audio back-end may attach its own
// object through `backend`.
struct AudioClip {
  std::string path;
  int channels = 1;
  int sample_rate = 44100;
  std::vector<std::int16_t> samples;
  std::shared_ptr<void> backend;

  std::size_t frames() const { return channels > 0 ? samples.size() / channels : 0; }
  float length() const { return sample_rate > 0 ? static_cast<float>(frames()) / sample_rate : 0.0f; }
};

}  // namespace engine
