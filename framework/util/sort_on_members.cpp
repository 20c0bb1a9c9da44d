/*
 * Three-way comparisons of sort keys for ListExtensions::sortOn, by text form or by stored value,
 * each giving -1, 0 or 1.
 */
#include "framework/util/sort_on_members.h"

namespace qoro::extensions {

namespace {
template <class A, class B>
int Order(const A& a, const B& b) {
  // Needs only operator<. A NaN is less than nothing and nothing is less than it, so it ties with
  // every number.
  return a < b ? -1 : (b < a ? 1 : 0);
}
}  // namespace

int SortKey::CompareText(const SortKey& a, const SortKey& b) {
  const int order = a.text.compare(b.text);
  return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

int SortKey::CompareNatural(const SortKey& a, const SortKey& b) {
  return std::visit(
      [&](const auto& x, const auto& y) -> int {
        using X = std::decay_t<decltype(x)>;
        using Y = std::decay_t<decltype(y)>;
        if constexpr (std::is_same_v<X, std::monostate> || std::is_same_v<Y, std::monostate>) {
          return 0;
        } else if constexpr (std::is_same_v<X, Y>) {
          return Order(x, y);
        } else if constexpr (std::is_arithmetic_v<X> && std::is_arithmetic_v<Y>) {
          // Mixed bool, integer and double keys meet as doubles: true against 0.5 compares 1.0
          // with 0.5 and gives 1.
          return Order(static_cast<double>(x), static_cast<double>(y));
        } else {
          // Text against a number: compare what they read as.
          return CompareText(a, b);
        }
      },
      a.natural, b.natural);
}

}  // namespace qoro::extensions
