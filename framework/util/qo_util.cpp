/*
 * Stateless helpers for bit masks, decimal cutting, clock seconds, minute text and the screen
 * margin.
 */
#include "framework/util/qo_util.h"

#include <fmt/format.h>

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/screen.h"

namespace qoro::util {

bool QoUtil::BitGet(int main, int post) {
  assert(post >= 0 && post <= 30 && "QoUtil bit positions run from 0 to 30");
  // The masks stop at bit 30, so the result is never negative and a test above zero is enough.
  return (main & mark[post]) > 0;
}

int QoUtil::BitSet(int main, int post, bool v) {
  assert(post >= 0 && post <= 30 && "QoUtil bit positions run from 0 to 30");
  return v ? (main | mark[post]) : (main ^ mark[post]);
}

bool QoUtil::BitCheO(int main, std::span<const int> targ) {
  return std::any_of(targ.begin(), targ.end(), [main](int mask) { return (main & mask) > 0; });
}

bool QoUtil::BitCheA(int main, std::span<const int> targ) {
  return std::all_of(targ.begin(), targ.end(), [main](int mask) { return (main & mask) > 0; });
}

float QoUtil::NumsDigits(float nums, int digi) {
  // Keep `digi` from 0 to 9: a negative one truncates p to 0, and 10^10 no longer fits an int.
  const int p = static_cast<int>(std::pow(10.0, digi));
  return std::floor(static_cast<float>(p) * nums) / static_cast<float>(p);
}

std::int64_t QoUtil::GetUTC() { return GetUTC(std::chrono::system_clock::now()); }

// Halves go to the even second: 10.5 gives 10, 11.5 gives 12.
std::int64_t QoUtil::GetUTC(std::chrono::system_clock::time_point at) {
  // chrono::round breaks ties toward the even neighbour.
  return std::chrono::round<std::chrono::seconds>(at.time_since_epoch()).count();
}

std::string QoUtil::Time2MS(int time, std::string_view style) {
  std::string seconds = std::to_string(time % 60);
  if (seconds.size() == 1) seconds = "0" + seconds;
  const std::string minutes = std::to_string(time / 60);
  try {
    // Both arguments are strings, so a numeric style such as {1:02d} throws and ends in the
    // fallback below.
    return fmt::format(fmt::runtime(style), minutes, seconds);
  } catch (const fmt::format_error& error) {
    engine::Log::Error("QoUtil.Time2MS: style \"{}\" is not a usable format ({})", style, error.what());
    return minutes + ":" + seconds;
  }
}

int QoUtil::SafeArea() {
  const engine::Rect safe = engine::Screen::safeArea();
  // With a screen height of 2000 and a safe area 1900 high starting at 40, this is max(100, 40) =
  // 100.
  return std::max(engine::Screen::height() - static_cast<int>(safe.height), static_cast<int>(safe.y));
}

}  // namespace qoro::util
