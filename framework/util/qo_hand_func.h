#pragma once

#include <memory>

#include "framework/core/delegate.h"
#include "framework/core/type_name.h"
#include "framework/util/qo_hand.h"

namespace qoro::util {

template <class... P>
class QoHandFunc;

// A handle around a function with a result. The result comes from Result(); the base's
// Invoke() pair stays a no-op for functions, so a holder that needs the result keeps the
// handle as a QoHandFunc<R>.
template <class R>
class QoHandFunc<R> : public QoHand {
 public:
  using Function = Delegate<R()>;

  explicit QoHandFunc(Function call) : QoHandFunc(nullptr, std::move(call)) {}
  QoHandFunc(const engine::Object* targ, Function call) : QoHand(targ, call), _call(std::move(call)) {}

  static std::shared_ptr<QoHandFunc> C(Function call) {
    return std::make_shared<QoHandFunc>(std::move(call));
  }
  static std::shared_ptr<QoHandFunc> C(const engine::Object* targ, Function call) {
    return std::make_shared<QoHandFunc>(targ, std::move(call));
  }

  // The function's result; `param` is ignored here, the variants with values read it.
  virtual R Result() { return _call(); }
  virtual R Result(const Args& param) {
    (void)param;
    return _call();
  }

  Function _call;

 protected:
  // For the variants that keep their own typed callable.
  QoHandFunc(const engine::Object* targ, Callable call, std::nullptr_t) : QoHand(targ, std::move(call)) {}
};

// A function taking a T: Result() uses the bound value, Result(param) param[0].
template <class T, class R>
class QoHandFunc<T, R> : public QoHandFunc<R> {
 public:
  using Function = Delegate<R(T)>;

  explicit QoHandFunc(Function call, T parT = T{}) : QoHandFunc(nullptr, std::move(call), std::move(parT)) {}
  QoHandFunc(const engine::Object* targ, Function call, T parT = T{})
      : QoHandFunc<R>(targ, call, nullptr), _call(std::move(call)), _parT(std::move(parT)) {}

  static std::shared_ptr<QoHandFunc> C(Function call, T parT = T{}) {
    return std::make_shared<QoHandFunc>(std::move(call), std::move(parT));
  }
  static std::shared_ptr<QoHandFunc> C(const engine::Object* targ, Function call, T parT = T{}) {
    return std::make_shared<QoHandFunc>(targ, std::move(call), std::move(parT));
  }

  R Result() override { return _call(_parT); }
  R Result(const Args& param) override {
    std::optional<T> first = param.empty() ? std::nullopt : ValueCast<T>(param[0]);
    if (!first) {
      QoHand::LogMismatch("QoHandFunc", TypeName<T>(), param);
      return R{};
    }
    return _call(std::move(*first));
  }

  Function _call;
  T _parT;
};

// A function taking a T and a U: Result() uses the bound values, Result(param) param[0..1].
template <class T, class U, class R>
class QoHandFunc<T, U, R> : public QoHandFunc<R> {
 public:
  using Function = Delegate<R(T, U)>;

  explicit QoHandFunc(Function call, T parT = T{}, U parU = U{})
      : QoHandFunc(nullptr, std::move(call), std::move(parT), std::move(parU)) {}
  QoHandFunc(const engine::Object* targ, Function call, T parT = T{}, U parU = U{})
      : QoHandFunc<R>(targ, call, nullptr),
        _call(std::move(call)),
        _parT(std::move(parT)),
        _parU(std::move(parU)) {}

  static std::shared_ptr<QoHandFunc> C(Function call, T parT = T{}, U parU = U{}) {
    return std::make_shared<QoHandFunc>(std::move(call), std::move(parT), std::move(parU));
  }
  static std::shared_ptr<QoHandFunc> C(const engine::Object* targ, Function call, T parT = T{},
                                       U parU = U{}) {
    return std::make_shared<QoHandFunc>(targ, std::move(call), std::move(parT), std::move(parU));
  }

  R Result() override { return _call(_parT, _parU); }
  R Result(const Args& param) override {
    std::optional<T> first = param.size() < 2 ? std::nullopt : ValueCast<T>(param[0]);
    std::optional<U> second = param.size() < 2 ? std::nullopt : ValueCast<U>(param[1]);
    if (!first || !second) {
      QoHand::LogMismatch("QoHandFunc", TypeName<T>() + ", " + TypeName<U>(), param);
      return R{};
    }
    return _call(std::move(*first), std::move(*second));
  }

  Function _call;
  T _parT;
  U _parU;
};

}  // namespace qoro::util
