#pragma once

#include <cstdint>
#include <limits>

namespace qoro::util {

// a + b held at the limits of T instead of overflowing: counts read from a save or a command
// line may sit anywhere in range, and one more must not wrap (or be undefined).
template <class T>
constexpr T AddSat(T a, T b) {
  T sum{};
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

// a - b, held at the limits of T.
template <class T>
constexpr T SubSat(T a, T b) {
  T difference{};
  if (!__builtin_sub_overflow(a, b, &difference)) return difference;
  return b < 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

}  // namespace qoro::util
