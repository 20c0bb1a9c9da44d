#pragma once

#include <cstdint>

namespace engine {

// The one random generator every draw goes through, so a seeded run repeats exactly.
class Random {
 public:
  static void Seed(std::uint64_t seed);
  static std::uint64_t SeedFromClock();

  // Integer in [min, max_exclusive); returns min when the range is empty.
  static int Range(int min, int max_exclusive);
  // Integer in [min, max], both ends included.
  static int RangeInclusive(int min, int max);
  // Float in [min, max], both ends included.
  static float Range(float min, float max);
  // Float in [0, 1], both ends included.
  static float Value();
};

}  // namespace engine
