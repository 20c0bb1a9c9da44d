/*
 * Turns linear progress into eased progress with one closed formula per curve and no state between
 * calls. EaseValue settles both ends first and then picks the formula; the three bounce curves
 * share one helper, which they mirror or halve.
 */
#include "engine/tween/ease.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;  // about 10% overshoot
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElasticPeriod = 2 * kPi / 3;
constexpr float kElasticInOutPeriod = 2 * kPi / 4.5f;

// Four parabolas of equal steepness, the last three shifted and raised so that neighbours meet at
// 1. At t = 1 / 2.75 the first gives 1; the second starts there with t = -0.5 / 2.75 and gives
// 0.25 + 0.75.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

}  // namespace

float EaseValue(Ease ease, float t) {
  // The early returns make the ends exact: the out-elastic formula alone would give about 1.0005
  // at t = 1.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::kLinear:
      return t;
    case Ease::kInQuad:
      return t * t;
    case Ease::kOutQuad:
      return 1 - (1 - t) * (1 - t);
    case Ease::kInOutQuad:
      return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::kInCubic:
      return t * t * t;
    case Ease::kOutCubic:
      return 1 - std::pow(1 - t, 3.0f);
    case Ease::kInOutCubic:
      return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    case Ease::kInSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::kOutSine:
      return std::sin(t * kPi / 2);
    case Ease::kInOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::kInBack:
      // Dips below 0 first: about -0.088 at t = 0.5.
      return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::kOutBack:
      return 1 + (kBack + 1) * std::pow(t - 1, 3.0f) + kBack * std::pow(t - 1, 2.0f);
    case Ease::kInOutBack:
      return t < 0.5f ? std::pow(2 * t, 2.0f) * ((kBackInOut + 1) * 2 * t - kBackInOut) / 2
                      : (std::pow(2 * t - 2, 2.0f) * ((kBackInOut + 1) * (t * 2 - 2) + kBackInOut) + 2) / 2;
    case Ease::kInElastic:
      return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * kElasticPeriod);
    case Ease::kOutElastic:
      return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * kElasticPeriod) + 1;
    case Ease::kInOutElastic:
      return t < 0.5f
                 ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * kElasticInOutPeriod)) / 2
                 : std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * kElasticInOutPeriod) / 2 + 1;
    case Ease::kInBounce:
      return 1 - OutBounce(1 - t);
    case Ease::kOutBounce:
      return OutBounce(t);
    case Ease::kInOutBounce:
      // Each half is a bounce at double speed and half height: t = 0.75 gives (1 + OutBounce(0.5))
      // / 2, about 0.883.
      return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
  }
  // Reached only by a value outside the enum, which then runs linearly.
  return t;
}

}  // namespace engine
