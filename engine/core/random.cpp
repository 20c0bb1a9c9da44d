/*
 * Draws from one process-wide generator, so the order of draws across callers shapes a seeded run.
 */
#include "engine/core/random.h"

#include <chrono>
#include <random>

namespace engine {

namespace {
std::mt19937_64& Generator() {
  static std::mt19937_64 generator(0x9E3779B97F4A7C15ull);
  return generator;
}
}  // namespace

void Random::Seed(std::uint64_t seed) { Generator().seed(seed); }

std::uint64_t Random::SeedFromClock() {
  auto seed =
      static_cast<std::uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
  Seed(seed);
  return seed;
}

int Random::Range(int min, int max_exclusive) {
  if (max_exclusive <= min) return min;
  // Cannot overflow, since max_exclusive is above min here; Range(0, 3) draws from 0 to 2.
  return RangeInclusive(min, max_exclusive - 1);
}

int Random::RangeInclusive(int min, int max) {
  // Returns without drawing, so the generator does not advance.
  if (max <= min) return min;
  return std::uniform_int_distribution<int>(min, max)(Generator());
}

float Random::Range(float min, float max) {
  if (max <= min) return min;
  // Draw on a 2^24 grid so that both ends are reachable.
  constexpr std::uint32_t kSteps = 1u << 24;
  // A float holds every step up to 2^24 exactly; step 2^23 gives t = 0.5, so Range(2, 4) returns
  // 3.
  auto step = std::uniform_int_distribution<std::uint32_t>(0, kSteps)(Generator());
  float t = static_cast<float>(step) / static_cast<float>(kSteps);
  return min + (max - min) * t;
}

float Random::Value() { return Range(0.0f, 1.0f); }

}  // namespace engine
