#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "framework/core/callable.h"

namespace qoro {

template <class Signature>
class Delegate;

// A typed callable with an identity (see CallId): a bound method, a free function or a
// lambda. Calling a delegate whose receiver was destroyed does nothing (and returns R{}).
template <class R, class... A>
class Delegate<R(A...)> : public Callable {
 public:
  Delegate() = default;

  template <class Receiver, class Method>
  requires std::is_invocable_r_v<R, Method, Receiver*, A...> Delegate(Receiver* receiver, Method method)
      : Callable(ForReceiver(receiver, CallId::ForMethod(receiver, method))),
        function_([receiver, method](A... args) -> R {
          return std::invoke(method, receiver, std::forward<A>(args)...);
        }) {}

  template <class Receiver, class Method>
  requires std::is_invocable_r_v<R, Method, Receiver*, A...> Delegate(BoundMethod<Receiver, Method> bound)
      : Delegate(bound.receiver, bound.method) {}

  // Free functions keep their identity; any other callable object gets a fresh one.
  template <class F>
  requires(!std::is_base_of_v<Callable, std::remove_cvref_t<F>> && std::is_invocable_r_v<R, F&, A...>)
      Delegate(F function)
      : Callable(IdentityOf(function), {}, false), function_(std::move(function)) {}

  explicit operator bool() const { return static_cast<bool>(function_); }

  R operator()(A... args) const {
    if (!function_ || !Alive()) {
      if constexpr (std::is_void_v<R>) {
        return;
      } else {
        return R{};
      }
    }
    return function_(std::forward<A>(args)...);
  }

 private:
  template <class F>
  static CallId IdentityOf(const F& function) {
    if constexpr (std::is_pointer_v<F> && std::is_function_v<std::remove_pointer_t<F>>) {
      return CallId::ForFunction(function);
    } else {
      return CallId::Unique();
    }
  }

  std::function<R(A...)> function_;
};

}  // namespace qoro
