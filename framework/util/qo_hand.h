#pragma once

#include <memory>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "framework/core/callable.h"
#include "framework/core/payload.h"
#include "framework/core/value.h"

namespace qoro::util {

// A callback handle: a callable, an optional owner and optionally bound argument values, so
// a receiver can invoke it without knowing its signature, compare it with another handle and
// drop every handle of one owner at once. Handles travel as Values (they are Payloads).
class QoHand : public Payload {
 public:
  // The owner; used only to find handles by owner (QoTime::RemsAlls).
  engine::Ref<const engine::Object> targ;
  // The identity of the wrapped callable, for Compare and QoTime::Rems.
  Callable call;

  virtual void Invoke() {}
  // `param` holds the arguments, of the types the handle was made for.
  virtual void Invoke(const Args& param) { (void)param; }

  // True when both wrap the same callable (same receiver and method).
  bool Compare(const QoHand& hand) const { return call == hand.call; }
  // False once the callable's receiver, or the owner the handle was made with, is destroyed.
  bool Alive() const { return call.Alive() && (!owned_ || targ.Alive()); }

 protected:
  QoHand(const engine::Object* owner, Callable callable)
      : targ(owner), call(std::move(callable)), owned_(owner != nullptr) {}

  static void LogMismatch(const char* handle, const std::string& expected, const Args& param);

 private:
  bool owned_ = false;
};

}  // namespace qoro::util
