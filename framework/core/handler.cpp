/*
 * Builds the error line logged when delivered arguments do not fit a handler's parameters.
 */
#include "framework/core/handler.h"

#include "engine/core/log.h"

namespace qoro::detail {

std::string DescribeArgs(const Args& args) {
  std::string text;
  // The separator goes before every value but the first; no arguments log as ().
  for (const Value& arg : args) text += (text.empty() ? "" : ", ") + arg.Describe();
  return text;
}

void LogMismatch(std::string_view where, const std::string& handler, const Args& args) {
  engine::Log::Error("{}: handler {} cannot take the arguments ({})", where, handler, DescribeArgs(args));
}

}  // namespace qoro::detail
