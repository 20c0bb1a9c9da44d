#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "framework/core/callable.h"
#include "framework/core/type_name.h"
#include "framework/core/value.h"

namespace qoro {

namespace detail {

template <class... P>
struct Types {};

template <class T>
struct Signature;
template <class R, class... P>
struct Signature<R(P...)> {
  using Params = Types<P...>;
};
template <class C, class R, class... P>
struct Signature<R (C::*)(P...)> : Signature<R(P...)> {};
template <class C, class R, class... P>
struct Signature<R (C::*)(P...) const> : Signature<R(P...)> {};
template <class C, class R, class... P>
struct Signature<R (C::*)(P...) noexcept> : Signature<R(P...)> {};
template <class C, class R, class... P>
struct Signature<R (C::*)(P...) const noexcept> : Signature<R(P...)> {};
template <class R, class... P>
struct Signature<R (*)(P...)> : Signature<R(P...)> {};

// Parameters of a lambda or other function object, read from its call operator.
template <class F>
struct CallableSignature : Signature<decltype(&F::operator())> {};
template <class R, class... P>
struct CallableSignature<R (*)(P...)> : Signature<R(P...)> {};

std::string DescribeArgs(const Args& args);
void LogMismatch(std::string_view where, const std::string& handler, const Args& args);

template <class... P>
std::string DescribeParams() {
  std::string text;
  ((text += (text.empty() ? "" : ", ") + TypeName<std::remove_cvref_t<P>>()), ...);
  return text;
}

// Converts `args` to P... and calls `call` with them; false (and nothing called) on a mismatch.
template <class... P, class Call>
bool CallSpread(const Args& args, Call&& call) {
  if (args.size() != sizeof...(P)) return false;
  return [&]<std::size_t... I>(std::index_sequence<I...>) {
    std::tuple<std::optional<std::remove_cvref_t<P>>...> converted{
        ValueCast<std::remove_cvref_t<P>>(args[I])...};
    if (!(std::get<I>(converted).has_value() && ...)) return false;
    call(static_cast<P&&>(*std::get<I>(converted))...);
    return true;
  }
  (std::index_sequence_for<P...>{});
}

}  // namespace detail

// A notification handler: a bound method (or function, or lambda) with typed parameters,
// called with an argument list spread over those parameters. An argument that does not
// convert (see value_cast.h), or a count that differs, is logged with the notification's
// name and the handler is not called.
class Handler : public Callable {
 public:
  Handler() = default;

  template <class Receiver, class Method>
  requires std::is_member_function_pointer_v<Method> Handler(Receiver* receiver, Method method)
      : Callable(ForReceiver(receiver, CallId::ForMethod(receiver, method))),
        call_(MakeCall<Receiver>(receiver, method, typename detail::Signature<Method>::Params{})) {}

  template <class Receiver, class Method>
  Handler(BoundMethod<Receiver, Method> bound) : Handler(bound.receiver, bound.method) {}

  template <class F>
  requires(!std::is_base_of_v<Callable, std::remove_cvref_t<F>> && !std::is_member_function_pointer_v<F>)
      Handler(F function)
      : Callable(IdentityOf(function), {}, false),
        call_(MakeCall<F>(std::move(function), typename detail::CallableSignature<F>::Params{})) {}

  explicit operator bool() const { return static_cast<bool>(call_); }

  // Calls the handler with `args`; `where` names what is being delivered, for the log.
  // Returns false when nothing was called (a mismatch, or a receiver that is gone).
  bool Invoke(const Args& args, std::string_view where) const {
    if (!call_ || !Alive()) return false;
    return call_(args, where);
  }

 private:
  using Call = std::function<bool(const Args&, std::string_view)>;

  template <class F>
  static CallId IdentityOf(const F& function) {
    if constexpr (std::is_pointer_v<F> && std::is_function_v<std::remove_pointer_t<F>>) {
      return CallId::ForFunction(function);
    } else {
      return CallId::Unique();
    }
  }

  template <class Receiver, class Method, class... P>
  static Call MakeCall(Receiver* receiver, Method method, detail::Types<P...>) {
    return [receiver, method](const Args& args, std::string_view where) {
      bool called = detail::CallSpread<P...>(
          args, [&](P&&... params) { std::invoke(method, receiver, std::forward<P>(params)...); });
      if (!called)
        detail::LogMismatch(where, TypeName<Receiver>() + "(" + detail::DescribeParams<P...>() + ")", args);
      return called;
    };
  }

  template <class F, class... P>
  static Call MakeCall(F function, detail::Types<P...>) {
    return [function = std::move(function)](const Args& args, std::string_view where) mutable {
      bool called =
          detail::CallSpread<P...>(args, [&](P&&... params) { function(std::forward<P>(params)...); });
      if (!called) detail::LogMismatch(where, "function(" + detail::DescribeParams<P...>() + ")", args);
      return called;
    };
  }

  Call call_;
};

}  // namespace qoro
