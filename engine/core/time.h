#pragma once

#include <cstdint>

namespace engine {

// What the frame loop knows about time; the runtime owns one and publishes it to Time.
struct FrameState {
  std::uint64_t frame = 0;    // frames begun so far; the first frame is 1
  float delta = 0;            // capped seconds since the previous frame
  float fixed_delta = 0.02f;  // seconds per fixed step
  double time = 0;            // sum of capped frame times
  double realtime = 0;        // clock seconds since start, not capped, never decreasing
  bool in_fixed_step = false;
};

// Read-only access to the running frame's times from anywhere in game code.
class Time {
 public:
  // Capped frame time; the fixed step inside FixedUpdate.
  static float deltaTime();
  static float fixedDeltaTime();
  static double time();
  static double realtimeSinceStartup();
  static std::uint64_t frameCount();

  static void Bind(const FrameState* state);
  static const FrameState& state();
};

}  // namespace engine
