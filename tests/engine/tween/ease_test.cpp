/*
 * Samples the easing curves as plain functions of t and checks three things: the exact ends,
 * chosen points along the way, and how far a curve leaves 0..1. The first test walks one table of
 * curves, the second compares fixed points within 1e-5, and the third scans a curve for its
 * extremes.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using engine::Ease;
using engine::EaseValue;

// Kept by hand: a curve missing from this list is skipped by the end-point test without a failure.
constexpr Ease kAll[] = {Ease::kLinear,    Ease::kInQuad,    Ease::kOutQuad,    Ease::kInOutQuad,
                         Ease::kInCubic,   Ease::kOutCubic,  Ease::kInOutCubic, Ease::kInSine,
                         Ease::kOutSine,   Ease::kInOutSine, Ease::kInBack,     Ease::kOutBack,
                         Ease::kInOutBack, Ease::kInElastic, Ease::kOutElastic, Ease::kInOutElastic,
                         Ease::kInBounce,  Ease::kOutBounce, Ease::kInOutBounce};

TEST(Ease, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
  for (Ease ease : kAll) {
    SCOPED_TRACE(static_cast<int>(ease));
    EXPECT_EQ(EaseValue(ease, 0), 0.0f);
    EXPECT_EQ(EaseValue(ease, 1), 1.0f);
    // Times outside 0..1 are clamped to the ends, exactly, even for curves that overshoot inside
    // the range.
    EXPECT_EQ(EaseValue(ease, -0.5f), 0.0f);
    EXPECT_EQ(EaseValue(ease, 1.5f), 1.0f);
    // Continuous at the ends: no jump on the first or the last frame.
    EXPECT_NEAR(EaseValue(ease, 0.001f), 0.0f, 0.02f);
    EXPECT_NEAR(EaseValue(ease, 0.999f), 1.0f, 0.02f);
  }
}

TEST(Ease, ValuesAlongTheCurves) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // The in-out curves squeeze the in curve into the first half at half height: kInOutQuad at 0.25
  // is 0.25 / 2 = 0.125, and kInOutBounce at 0.25 is 0.234375 / 2 = 0.1171875.
  const Case cases[] = {
      {Ease::kLinear, 0.3f, 0.3f},          {Ease::kInQuad, 0.5f, 0.25f},
      {Ease::kOutQuad, 0.5f, 0.75f},        {Ease::kInOutQuad, 0.25f, 0.125f},
      {Ease::kInOutQuad, 0.75f, 0.875f},    {Ease::kInCubic, 0.5f, 0.125f},
      {Ease::kOutCubic, 0.5f, 0.875f},      {Ease::kInOutCubic, 0.25f, 0.0625f},
      {Ease::kInSine, 0.5f, 0.2928932f},    {Ease::kOutSine, 0.5f, 0.7071068f},
      {Ease::kInOutSine, 0.5f, 0.5f},       {Ease::kInBack, 0.5f, -0.0876975f},
      {Ease::kOutBack, 0.5f, 1.0876975f},   {Ease::kInOutBack, 0.5f, 0.5f},
      {Ease::kInElastic, 0.5f, -0.015625f}, {Ease::kOutElastic, 0.5f, 1.015625f},
      {Ease::kInOutElastic, 0.5f, 0.5f},    {Ease::kOutBounce, 0.5f, 0.765625f},
      {Ease::kInBounce, 0.5f, 0.234375f},   {Ease::kInOutBounce, 0.25f, 0.1171875f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f);
  }
}

TEST(Ease, BackAndElasticLeaveTheRangeBounceStaysInIt) {
  auto extremes = [](Ease ease) {
    // Starting from 0 and 1 means a curve that stays inside reports exactly {0, 1}, and only an
    // overshoot moves either value.
    float low = 0, high = 1;
    for (int i = 1; i < 1000; ++i) {
      float v = EaseValue(ease, i / 1000.0f);
      low = std::min(low, v);
      high = std::max(high, v);
    }
    return std::pair{low, high};
  };
  EXPECT_GT(extremes(Ease::kOutBack).second, 1.09f);  // about 10% past the end
  EXPECT_LT(extremes(Ease::kInBack).first, -0.09f);
  EXPECT_GT(extremes(Ease::kOutElastic).second, 1.3f);
  EXPECT_LT(extremes(Ease::kInElastic).first, -0.3f);
  for (Ease ease :
       {Ease::kOutBounce, Ease::kInBounce, Ease::kInOutBounce, Ease::kOutQuad, Ease::kInOutSine}) {
    auto [low, high] = extremes(ease);
    EXPECT_GE(low, 0.0f);
    EXPECT_LE(high, 1.0f);
  }
}

}  // namespace
