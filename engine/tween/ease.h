#pragma once

namespace engine {

// Easing curves for tweens. In/out name which end the curve is slow at; back overshoots
// (out: past the end, in: behind the start), elastic rings, bounce lands in hops.
enum class Ease {
  kLinear,
  kInQuad,
  kOutQuad,
  kInOutQuad,
  kInCubic,
  kOutCubic,
  kInOutCubic,
  kInSine,
  kOutSine,
  kInOutSine,
  kInBack,
  kOutBack,
  kInOutBack,
  kInElastic,
  kOutElastic,
  kInOutElastic,
  kInBounce,
  kOutBounce,
  kInOutBounce,
};

// Eased progress at linear progress t: exactly 0 at t <= 0 and exactly 1 at t >= 1.
float EaseValue(Ease ease, float t);

}  // namespace engine
