#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qoro::util {

// Small shared operations: bit flags on 32-bit signed integers, cutting numbers to decimal
// places, the UTC clock, "m:ss" text and the screen's unsafe margin.
class QoUtil {
 public:
  // The 31 single-bit masks 1, 2, 4 ... 2^30 at positions 0 to 30.
  static constexpr std::array<int, 31> mark = [] {
    std::array<int, 31> marks{};
    for (int bit = 0; bit <= 30; ++bit) marks[bit] = 1 << bit;
    return marks;
  }();

  // `post` from 0 to 30.
  static bool BitGet(int main, int post);
  // Sets bit `post` when `v`, else flips it with an exclusive or (clear only when it was set).
  static int BitSet(int main, int post, bool v);
  static bool BitChe(int main, int targ) { return (main & targ) > 0; }
  static int BitAdd(int& main, int targ) { return main |= targ; }
  // Exclusive or, as in BitSet.
  static int BitRem(int& main, int targ) { return main ^= targ; }
  // At least one mask shares a bit with `main`; false for none.
  static bool BitCheO(int main, std::span<const int> targ);
  // Every mask shares a bit with `main`; true for none.
  static bool BitCheA(int main, std::span<const int> targ);

  // `nums` floored to `digi` decimal places, in single precision (-1.231, 2 gives -1.24).
  static float NumsDigits(float nums, int digi);

  // Whole seconds since 1970-01-01 00:00:00 UTC, rounded to nearest with halves to even.
  static std::int64_t GetUTC();
  static std::int64_t GetUTC(std::chrono::system_clock::time_point at);

  // Minutes into {0} and two-digit seconds into {1}: 65 gives "1:05", 3725 "62:05".
  static std::string Time2MS(int time, std::string_view style = "{0}:{1}");

  // The unsafe vertical margin in pixels: the larger of the height outside the safe area
  // and the safe area's bottom offset.
  static int SafeArea();
};

}  // namespace qoro::util
