#pragma once

#include <functional>
#include <memory>
#include <string>

#include "framework/core/value.h"

namespace qoro::mvc {

// A command runs before the handlers of the notification it is registered under. The
// facade makes a new instance for every send, so commands keep no state between sends.
class Command {
 public:
  virtual ~Command() = default;
  // `data` and `param` are the first two arguments of the send, null when not given.
  virtual void Execute(const std::string& name, const Value& data, const Value& param) {
    (void)name;
    (void)data;
    (void)param;
  }
};

// How the facade keeps a command type: a factory that makes one instance per send.
using CommandFactory = std::function<std::unique_ptr<Command>()>;

template <class T>
CommandFactory CommandOf() {
  static_assert(std::is_base_of_v<Command, T>, "a command type derives qoro::mvc::Command");
  return [] { return std::make_unique<T>(); };
}

}  // namespace qoro::mvc
