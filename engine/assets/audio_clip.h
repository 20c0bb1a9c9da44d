#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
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
  // The loudest sample as a share of full scale (0 to 1), read once and kept.
  float peak() const {
    if (peak_ < 0) {
      int loudest = 0;
      for (std::int16_t s : samples) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
      peak_ = static_cast<float>(loudest) / 32768.0f;
    }
    return peak_;
  }

 private:
  mutable float peak_ = -1;
};

}  // namespace engine
