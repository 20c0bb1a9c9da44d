/*
 * Puts the expected type names in parentheses, so two types read "(A, B)".
 */
#include "framework/util/qo_hand.h"

#include "framework/core/handler.h"

namespace qoro::util {

void QoHand::LogMismatch(const char* handle, const std::string& expected, const Args& param) {
  detail::LogMismatch(handle, "(" + expected + ")", param);
}

}  // namespace qoro::util
