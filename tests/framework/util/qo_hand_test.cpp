/*
 * Exercises handles that pair a callable with stored arguments, both those that return nothing and
 * those that give a result. Invoking without arguments uses the stored values, while passing a
 * list replaces them for that call only. Handles can also be held through a base type that hides
 * their parameter types, in which case arguments are checked when the call is made.
 */
#include "framework/util/qo_hand.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "framework/util/qo_hand_acti.h"
#include "framework/util/qo_hand_func.h"

namespace {

using qoro::Bind;
using qoro::util::QoHand;
using qoro::util::QoHandActi;
using qoro::util::QoHandFunc;

struct Target {
  std::vector<float> got;
  void Take(float value) { got.push_back(value); }
  int Twice(int value) { return value * 2; }
  int Sum(int a, int b) { return a + b; }
  bool Yes() { return true; }
};

TEST(QoHand, BoundValuesAndInvokeArguments) {
  Target target;
  auto hand = QoHandActi<float>::C(Bind(&target, &Target::Take), -2.0f);
  hand->Invoke();
  hand->Invoke({3});  // an integer reaches the float parameter
  std::shared_ptr<QoHand> base = hand;
  base->Invoke({0.5});
  EXPECT_EQ(target.got, (std::vector<float>{-2.0f, 3.0f, 0.5f}));

  engine::LogCapture log;
  // Text cannot become a float, and an explicit empty list is not the same as leaving the
  // arguments out: it does not fall back on the stored -2. Both log an error and skip the call.
  base->Invoke({"text"});
  base->Invoke({});
  EXPECT_EQ(target.got.size(), 3u);
  EXPECT_EQ(log.Count(engine::LogLevel::kError, "QoHandActi"), 2);
}

TEST(QoHand, FunctionsGiveTheirResultThroughResult) {
  Target target;
  auto twice = QoHandFunc<int, int>::C(Bind(&target, &Target::Twice), 21);
  EXPECT_EQ(twice->Result(), 42);
  EXPECT_EQ(twice->Result({5}), 10);
  // Seen through the type that names only the result, the handle still uses its stored 21.
  std::shared_ptr<QoHandFunc<int>> as_result = twice;
  EXPECT_EQ(as_result->Result(), 42);

  auto sum = QoHandFunc<int, int, int>::C(Bind(&target, &Target::Sum), 2, 3);
  EXPECT_EQ(sum->Result(), 5);
  EXPECT_EQ(sum->Result({10, 20}), 30);

  auto yes = QoHandFunc<bool>::C(Bind(&target, &Target::Yes));
  EXPECT_TRUE(yes->Result());
}

TEST(QoHand, CompareLooksAtTheCallableOnly) {
  Target a;
  Target b;
  engine::Object owner;
  auto first = QoHandActi<float>::C(Bind(&a, &Target::Take), 1.0f);
  // Differs from first in owner and stored value but has the same object and method, so the two
  // compare equal. The same method on another object does not.
  auto same = QoHandActi<float>::C(&owner, Bind(&a, &Target::Take), 9.0f);
  auto other = QoHandActi<float>::C(Bind(&b, &Target::Take), 1.0f);
  EXPECT_TRUE(first->Compare(*same));
  EXPECT_FALSE(first->Compare(*other));
  EXPECT_EQ(same->targ, &owner);
  EXPECT_FALSE(first->targ);
}

}  // namespace
