#pragma once

#include <memory>

#include "framework/core/delegate.h"
#include "framework/core/type_name.h"
#include "framework/util/qo_hand.h"

namespace qoro::util {

template <class... T>
class QoHandActi;

// A handle around an action without parameters; Invoke(param) ignores `param`.
template <>
class QoHandActi<> : public QoHand {
 public:
  using Action = Delegate<void()>;

  explicit QoHandActi(Action call) : QoHandActi(nullptr, std::move(call)) {}
  QoHandActi(const engine::Object* targ, Action call) : QoHand(targ, call), _call(std::move(call)) {}

  static std::shared_ptr<QoHandActi> C(Action call) { return std::make_shared<QoHandActi>(std::move(call)); }
  static std::shared_ptr<QoHandActi> C(const engine::Object* targ, Action call) {
    return std::make_shared<QoHandActi>(targ, std::move(call));
  }

  void Invoke() override { _call(); }
  void Invoke(const Args& param) override {
    (void)param;
    _call();
  }

  Action _call;
};

// A handle around an action taking a T: Invoke() passes the bound value, Invoke(param)
// passes param[0] converted to T (null reaches handles, pointers and optionals as empty).
template <class T>
class QoHandActi<T> : public QoHand {
 public:
  using Action = Delegate<void(T)>;

  explicit QoHandActi(Action call, T parT = T{}) : QoHandActi(nullptr, std::move(call), std::move(parT)) {}
  QoHandActi(const engine::Object* targ, Action call, T parT = T{})
      : QoHand(targ, call), _call(std::move(call)), _parT(std::move(parT)) {}

  static std::shared_ptr<QoHandActi> C(Action call, T parT = T{}) {
    return std::make_shared<QoHandActi>(std::move(call), std::move(parT));
  }
  static std::shared_ptr<QoHandActi> C(const engine::Object* targ, Action call, T parT = T{}) {
    return std::make_shared<QoHandActi>(targ, std::move(call), std::move(parT));
  }

  void Invoke() override { _call(_parT); }
  void Invoke(const Args& param) override {
    std::optional<T> first = param.empty() ? std::nullopt : ValueCast<T>(param[0]);
    if (!first) {
      LogMismatch("QoHandActi", TypeName<T>(), param);
      return;
    }
    _call(std::move(*first));
  }

  Action _call;
  T _parT;
};

}  // namespace qoro::util
