/*
 * Checks that vibration requests reach the back end only while haptics are switched on. The first
 * test reads the count and time kept by the default desktop back end; the second swaps in one of
 * its own.
 */
#include "engine/platform/haptics.h"

#include <gtest/gtest.h>

#include "engine/core/headless_driver.h"
#include "engine/platform/desktop_haptics.h"

namespace {

TEST(Haptics, RecordsEachVibrationWhileOnAndNoneWhileOff) {
  engine::HeadlessDriver driver;
  auto& haptics = driver.runtime().Get<engine::Haptics>();
  // A cast to a reference throws if the back end is of another type, so the test cannot go on with
  // the wrong one.
  auto& desktop = dynamic_cast<engine::DesktopHaptics&>(haptics.backend());
  EXPECT_TRUE(haptics.active());
  EXPECT_FALSE(desktop.lastTime());

  driver.Advance(3, 0.5f);
  haptics.Vibrate();
  driver.Advance(2, 0.5f);
  haptics.Vibrate();
  EXPECT_EQ(desktop.count(), 2);
  // Five frames of 0.5 s have passed: 3 * 0.5 + 2 * 0.5 = 2.5.
  EXPECT_DOUBLE_EQ(*desktop.lastTime(), 2.5);

  haptics.SetActive(false);
  driver.Advance(1, 0.5f);
  haptics.Vibrate();
  EXPECT_EQ(desktop.count(), 2);
  EXPECT_DOUBLE_EQ(*desktop.lastTime(), 2.5);

  haptics.SetActive(true);
  haptics.Vibrate();
  EXPECT_EQ(desktop.count(), 3);
  EXPECT_DOUBLE_EQ(*desktop.lastTime(), 3.0);
}

TEST(Haptics, VibratesThroughTheBackEndItIsGiven) {
  struct Counting : engine::HapticsBackend {
    // Points at a counter in the test, because the back end itself is handed over to the haptics
    // object.
    int* calls;
    explicit Counting(int* c) : calls(c) {}
    void Vibrate() override { ++*calls; }
  };
  engine::HeadlessDriver driver;
  auto& haptics = driver.runtime().Get<engine::Haptics>();
  int calls = 0;
  haptics.SetBackend(std::make_unique<Counting>(&calls));
  haptics.Vibrate();
  haptics.SetActive(false);
  haptics.Vibrate();
  EXPECT_EQ(calls, 1);
}

}  // namespace
