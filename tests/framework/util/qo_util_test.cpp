/*
 * Pins down small stateless helpers for bit flags, rounding, clock time, time text and the screen
 * margin. Most tests are tables of inputs and results chosen at the edges, such as ties, negative
 * numbers and empty lists. Only the screen margin depends on a running engine, so that test alone
 * creates a driver.
 */
#include "framework/util/qo_util.h"

#include <gtest/gtest.h>

#include "engine/core/headless_driver.h"
#include "engine/core/screen.h"

namespace {

using qoro::util::QoUtil;

TEST(QoUtil, BitFlags) {
  EXPECT_EQ(QoUtil::mark[0], 1);
  EXPECT_EQ(QoUtil::mark[30], 1073741824);
  struct Case {
    int main, post;
    bool v;
    int expected;
  };
  // post is a bit index, not a mask: index 1 stands for the value 2. Setting gives 5 | 2 = 7,
  // clearing gives 7 ^ 2 = 5, and the last row gives 5 ^ 2 = 7.
  const Case sets[] = {
      {5, 1, true, 7},
      {7, 1, true, 7},
      {7, 1, false, 5},
      {5, 1, false, 7},  // the exclusive or sets a clear bit
  };
  for (const Case& c : sets)
    EXPECT_EQ(QoUtil::BitSet(c.main, c.post, c.v), c.expected) << c.main << " " << c.post;
  EXPECT_TRUE(QoUtil::BitGet(4, 2));
  EXPECT_FALSE(QoUtil::BitGet(4, 1));
  EXPECT_TRUE(QoUtil::BitGet(1 << 30, 30));

  int flags = 1;
  // Here the second argument is a mask, and flags is changed in place, so each line starts from
  // the result of the one before: 1 | 6 = 7, 7 ^ 2 = 5, 5 ^ 2 = 7.
  EXPECT_EQ(QoUtil::BitAdd(flags, 6), 7);
  EXPECT_EQ(QoUtil::BitRem(flags, 2), 5);
  EXPECT_EQ(QoUtil::BitRem(flags, 2), 7) << "removing a clear bit sets it";
  EXPECT_EQ(flags, 7);

  const std::vector<int> none;
  const std::vector<int> masks{1, 8};
  // With no masks, "all of them" holds and "one of them" does not, whatever the flags are.
  EXPECT_TRUE(QoUtil::BitCheA(0, none));
  EXPECT_FALSE(QoUtil::BitCheO(0xff, none));
  EXPECT_TRUE(QoUtil::BitCheO(8, masks));
  EXPECT_FALSE(QoUtil::BitCheA(8, masks));
  EXPECT_TRUE(QoUtil::BitCheA(9, masks));
  EXPECT_FALSE(QoUtil::BitChe(6, 1));
  // The sign bit is set in both, but the result of the and is negative.
  EXPECT_FALSE(QoUtil::BitChe(INT32_MIN, INT32_MIN)) << "only results above zero count";
}

TEST(QoUtil, NumsDigitsFloorsToDecimalPlaces) {
  struct Case {
    float nums;
    int digi;
    float expected;
  };
  // Flooring goes towards minus infinity, not towards zero: -1.231 becomes -123.1, then -124, then
  // -1.24.
  const Case cases[] = {{1.239f, 2, 1.23f}, {-1.231f, 2, -1.24f}, {7.9f, 0, 7.0f}, {0.5f, 3, 0.5f}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(QoUtil::NumsDigits(c.nums, c.digi), c.expected) << c.nums;
}

TEST(QoUtil, GetUTCRoundsHalvesToEven) {
  using namespace std::chrono;
  struct Case {
    milliseconds since_epoch;
    std::int64_t expected;
  };
  // A half second goes to the even neighbour, so 1.5 and 2.5 both give 2 while 3.5 gives 4; one
  // millisecond past the half rounds up as usual.
  const Case cases[] = {{1500ms, 2}, {2500ms, 2}, {2501ms, 3},
                        {3500ms, 4}, {1499ms, 1}, {1'700'000'000'400ms, 1'700'000'000}};
  for (const Case& c : cases) {
    EXPECT_EQ(QoUtil::GetUTC(system_clock::time_point(duration_cast<system_clock::duration>(c.since_epoch))),
              c.expected)
        << c.since_epoch.count();
  }
  const auto now = duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
  // The two clock readings are taken at different moments and rounded differently, hence the
  // tolerance.
  EXPECT_NEAR(static_cast<double>(QoUtil::GetUTC()), static_cast<double>(now), 2.0);
}

TEST(QoUtil, Time2MS) {
  struct Case {
    int time;
    const char* style;
    const char* expected;
  };
  // Seconds are padded to two digits and minutes are not. Minutes run past 59 rather than turning
  // into hours: 3725 = 62 x 60 + 5.
  const Case cases[] = {
      {65, "{0}:{1}", "1:05"}, {600, "{0}:{1}", "10:00"},      {3725, "{0}:{1}", "62:05"},
      {9, "{0}:{1}", "0:09"},  {125, "{0}分{1}秒", "2分05秒"}, {61, "{1}s", "01s"},
  };
  for (const Case& c : cases) EXPECT_EQ(QoUtil::Time2MS(c.time, c.style), c.expected) << c.time;
  EXPECT_EQ(QoUtil::Time2MS(65), "1:05");
}

TEST(QoUtil, SafeAreaIsTheUnsafeVerticalMargin) {
  engine::RuntimeOptions options;
  options.width = 1080;
  options.height = 2340;
  options.notch = 80;
  engine::HeadlessDriver driver(options);
  EXPECT_EQ(QoUtil::SafeArea(), 80);
  // Changing the screen while the runtime is alive shows that the margin is read anew on each
  // call.
  engine::Screen::Set(1080, 1920, 0);
  EXPECT_EQ(QoUtil::SafeArea(), 0);
}

}  // namespace
