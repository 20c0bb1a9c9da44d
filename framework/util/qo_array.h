#pragma once

namespace qoro::util {

// Option flags of ListExtensions::sortOn. DESCENDING and NUMERIC share a value: both mean
// "compare the members by their own order, largest first".
struct QoArray {
  static constexpr int CASEINSENSITIVE = 1;
  static constexpr int DESCENDING = 2;
  static constexpr int NUMERIC = 2;
};

}  // namespace qoro::util
