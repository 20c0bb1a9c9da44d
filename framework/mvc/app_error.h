#pragma once

#include <stdexcept>
#include <string>

namespace qoro::mvc {

// An application error the facade raises for a duplicate registration; what() is the message.
class AppError : public std::runtime_error {
 public:
  explicit AppError(const std::string& message) : std::runtime_error(message) {}

  // A second command under one notification name.
  static constexpr const char* kCommandTaken = "已注册的Command";
  // A second module of one name, or a second model of one type.
  static constexpr const char* kDataTaken = "已注册的数据";
};

}  // namespace qoro::mvc
