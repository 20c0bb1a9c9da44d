/*
 * Tests the scheduler that calls handles after a number of frames or seconds, once or repeatedly,
 * in the update, late or fixed phase. The driver supplies the frames and their lengths, so every
 * count below follows from the steps given to it. Within a pass the due one-shot items run before
 * the repeating ones, and callbacks may add or remove items while it runs. Items are removed by
 * callable, by owner, or when the object they depend on is destroyed.
 */
#include "framework/util/qo_time.h"

#include <gtest/gtest.h>

#include "engine/core/headless_driver.h"
#include "framework/util/qo_hand_acti.h"

namespace {

using qoro::Bind;
using qoro::util::QoHandActi;
using qoro::util::QoTime;

// Counts its calls; optionally runs something when called.
struct Counter : engine::Component {
  int calls = 0;
  std::function<void()> also;
  void Hit() {
    ++calls;
    if (also) also();
  }
  // Each call makes a new handle, so a test that removes through another one shows that matching
  // goes by object and method, not by handle identity.
  std::shared_ptr<QoHandActi<>> Hand(const engine::Object* owner = nullptr) {
    return QoHandActi<>::C(owner, Bind(this, &Counter::Hit));
  }
};

class QoTimeTest : public ::testing::Test {
 protected:
  static engine::RuntimeOptions Options() {
    engine::RuntimeOptions options;
    // Without the raised limit, the 2.5 s frame used below could be cut short before the timers
    // see it.
    options.max_delta = 5.0f;  // let a test make a long frame
    return options;
  }
  Counter* MakeCounter() { return driver.scene().CreateObject("counter")->AddComponent<Counter>(); }

  // The driver has to come first, as the time service belongs to the runtime that is current when
  // it is asked for.
  engine::HeadlessDriver driver{Options()};
  QoTime& time = QoTime::Ins();
};

TEST_F(QoTimeTest, ARepeatingTimerFiresAtMostOncePerPassWithoutCatchUp) {
  Counter* counter = MakeCounter();
  time.LoopTimer(1.0f, counter->Hand(), QoTime::UPDATE, true);
  EXPECT_EQ(counter->calls, 1) << "runs once at registration";
  // Only 0.75 s have passed; the fourth quarter completes the period of one second.
  driver.Advance(3, 0.25f);
  EXPECT_EQ(counter->calls, 1);
  driver.Advance(1, 0.25f);
  EXPECT_EQ(counter->calls, 2) << "one second of frames";
  driver.Advance(1, 2.5f);
  EXPECT_EQ(counter->calls, 3) << "a 2.5 s frame fires once";
  // Were the 1.5 s left over from the long frame kept, this step would fire. Counting restarts
  // from zero instead, so it takes two steps of 0.5 s.
  driver.Advance(1, 0.5f);
  EXPECT_EQ(counter->calls, 3) << "the overshoot is dropped: the period starts afresh";
  driver.Advance(1, 0.5f);
  EXPECT_EQ(counter->calls, 4);
}

TEST_F(QoTimeTest, FrameCountsAndNonPositiveTimes) {
  Counter* every = MakeCounter();
  Counter* once = MakeCounter();
  Counter* zero = MakeCounter();
  Counter* third = MakeCounter();
  time.LoopFrame(1, every->Hand());
  time.OnceFrame(1, once->Hand());
  // A time of zero does not call at once: the item waits for the next pass and runs there a single
  // time.
  time.OnceTimer(0, zero->Hand());
  time.OnceFrame(3, third->Hand());
  driver.Advance(1);
  EXPECT_EQ(every->calls, 1);
  EXPECT_EQ(once->calls, 1);
  EXPECT_EQ(zero->calls, 1);
  driver.Advance(4);
  EXPECT_EQ(every->calls, 5);
  EXPECT_EQ(once->calls, 1);
  EXPECT_EQ(zero->calls, 1);
  EXPECT_EQ(third->calls, 1);
  // The three one-shots leave the list once called, and only the repeating item stays.
  EXPECT_EQ(time.OnceCount(), 0u);
  EXPECT_EQ(time.LoopCount(), 1u);
}

TEST_F(QoTimeTest, ItemsAddedByAOneShotCallback) {
  Counter* trigger = MakeCounter();
  Counter* later = MakeCounter();
  Counter* loop = MakeCounter();
  trigger->also = [&] {
    time.OnceTimer(0.0f, later->Hand());  // the one-shot copy was taken already
    time.LoopFrame(1, loop->Hand());      // the repeating copy is taken after the one-shots
  };
  time.OnceFrame(1, trigger->Hand());
  driver.Advance(1);
  EXPECT_EQ(later->calls, 0);
  EXPECT_EQ(loop->calls, 1);
  driver.Advance(1);
  EXPECT_EQ(later->calls, 1);
  EXPECT_EQ(loop->calls, 2);
}

TEST_F(QoTimeTest, RemovalByCallableAndByOwner) {
  Counter* a = MakeCounter();
  Counter* b = MakeCounter();
  engine::Object owner;
  engine::Object stranger;
  time.LoopFrame(1, a->Hand());
  time.OnceFrame(5, a->Hand());
  time.LoopFrame(1, b->Hand(&owner));
  time.OnceFrame(5, b->Hand(&owner));
  time.LoopFrame(1, QoHandActi<>::C(&stranger, Bind(b, &Counter::Hit)));

  // A new handle for the same object and method removes the earlier handles' items.
  time.Rems(QoHandActi<>::C(Bind(a, &Counter::Hit)));
  time.RemsAlls(&owner);
  time.RemsAlls(nullptr);  // handles without an owner are never "owned by null"
  // Both items of a went by callable and two of b's three by owner, which leaves one repeating
  // item.
  EXPECT_EQ(time.OnceCount(), 0u);
  EXPECT_EQ(time.LoopCount(), 1u);
  driver.Advance(10);
  EXPECT_EQ(a->calls, 0);
  EXPECT_EQ(b->calls, 10) << "only the stranger's item is left";
}

TEST_F(QoTimeTest, AnItemRemovedEarlierInThePassIsNotCalled) {
  Counter* remover = MakeCounter();
  Counter* victim = MakeCounter();
  // The one-shot of victim is due in the same pass as remover and comes after it, so it is already
  // in the pass's copy when it is removed. The pass must check for removal again just before each
  // call.
  remover->also = [&] { time.Rems(Bind(victim, &Counter::Hit)); };
  time.OnceFrame(1, remover->Hand());
  time.LoopFrame(1, victim->Hand());
  time.OnceFrame(1, victim->Hand());
  driver.Advance(2);
  EXPECT_EQ(remover->calls, 1);
  EXPECT_EQ(victim->calls, 0);
}

TEST_F(QoTimeTest, EachPhaseCountsOnlyItsOwnItems) {
  Counter* update = MakeCounter();
  Counter* late = MakeCounter();
  Counter* fixed = MakeCounter();
  std::vector<std::string> order;
  update->also = [&] { order.push_back("update"); };
  late->also = [&] { order.push_back("late"); };
  // Registered before the update item on purpose, so that the order seen below comes from the
  // phases and not from registration.
  time.LoopFrame(1, late->Hand(), QoTime::LATE);
  time.LoopFrame(1, update->Hand(), QoTime::UPDATE);
  time.LoopFrame(1, fixed->Hand(), QoTime::FIXED);
  // Falls due on the fifth fixed step of this frame (5 x 0.02 s = 0.1 s), next to the repeating
  // item's five calls.
  time.OnceTimer(0.1f, QoHandActi<>::C(Bind(fixed, &Counter::Hit)), QoTime::FIXED);

  driver.Advance(1, 0.1f);  // five fixed steps of 0.02 s
  EXPECT_EQ(update->calls, 1);
  EXPECT_EQ(late->calls, 1);
  EXPECT_EQ(fixed->calls, 5 + 1) << "the fixed one-shot counts fixed steps, 5 x 0.02 s";
  EXPECT_EQ(order, (std::vector<std::string>{"update", "late"}));

  driver.Advance(1, 0.001f);  // a frame too short for a fixed step
  EXPECT_EQ(update->calls, 2);
  EXPECT_EQ(fixed->calls, 6);
}

TEST_F(QoTimeTest, ItemsOfADestroyedReceiverOrOwnerAreDroppedUncalled) {
  Counter* doomed = MakeCounter();
  Counter* owner = MakeCounter();
  Counter* survivor = MakeCounter();
  time.LoopFrame(1, doomed->Hand());
  // The receiver lives on and only the owner dies, which shows that either one is enough to drop
  // an item.
  time.LoopFrame(1, survivor->Hand(owner));
  engine::Destroy(&doomed->gameObject());
  engine::Destroy(&owner->gameObject());
  driver.Advance(1);  // destruction happens at the end of this frame
  EXPECT_EQ(survivor->calls, 1);
  // The extra frames give a stale item the chance to run; the items are gone from the list as
  // well, not merely skipped.
  driver.Advance(3);
  EXPECT_EQ(survivor->calls, 1);
  EXPECT_EQ(time.LoopCount(), 0u);
}

TEST(QoTimeService, EachRuntimeGetsItsOwn) {
  QoTime* first = nullptr;
  {
    engine::HeadlessDriver driver;
    first = &QoTime::Ins();
    EXPECT_EQ(&QoTime::Ins(), first);
    EXPECT_EQ(driver.scene().Find("QoTime"), &first->gameObject());
    {
      engine::HeadlessDriver nested;
      QoTime& inner = QoTime::Ins();
      EXPECT_NE(&inner, first);
      EXPECT_EQ(inner.gameObject().scene(), &nested.scene());
    }
    // Destruction waits for the end of a frame and none is run here, so the old service still
    // occupies its address and the comparison cannot be fooled by reused memory.
    engine::Destroy(&QoTime::Ins().gameObject());
    EXPECT_NE(&QoTime::Ins(), first) << "a service being destroyed is replaced";
  }
  // The first runtime is gone, so its address may be reused; the check here is that a callback
  // fires and that the scene is the new one, not that the pointers differ.
  engine::HeadlessDriver later;
  int calls = 0;
  QoTime::Ins().OnceFrame(1, QoHandActi<>::C([&] { ++calls; }));
  later.Advance(1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(QoTime::Ins().gameObject().scene(), &later.scene());
}

}  // namespace
