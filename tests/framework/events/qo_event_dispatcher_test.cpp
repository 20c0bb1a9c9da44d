/*
 * Checks listener order, stopping, removal and re-entry in the plain dispatcher and in the
 * component version that also passes events up the object tree. Listeners write tags into a
 * journal, so an expectation is one exact sequence of calls. Events go in as temporaries where
 * only that sequence matters, and as named objects where the test reads the target or phase
 * afterwards. Listeners are bound by address and are locals of the test, so dispatching has to
 * stay within their lifetime.
 */
#include "framework/events/qo_event_dispatcher.h"

#include <gtest/gtest.h>

#include "engine/core/headless_driver.h"
#include "framework/events/qo_event_dispatcher_mono.h"

namespace {

using qoro::Bind;
using qoro::core::events::QoEvent;
using qoro::core::events::QoEventDispatcher;
using qoro::core::events::QoEventDispatcherMono;
using Stop = QoEvent::QoEventStop;

// A listener that notes its tag and optionally stops the event.
struct Note {
  std::vector<std::string>* journal;
  std::string tag;
  Stop stop = Stop::STOP_NONE;
  // Kept from inside the call, because currentTarget changes as the event climbs and its value
  // after the dispatch wouldn't show what this listener saw.
  engine::Ref<engine::Object> current = {};
  // Takes the event by reference, so that a stop set here is seen by the dispatcher that is still
  // walking its listeners.
  void On(QoEvent& evt) {
    journal->push_back(tag);
    current = evt.currentTarget;
    if (stop == Stop::STOP_PROPAGATION) evt.stopPropagation();
    if (stop == Stop::STOP_IMMEDIATE) evt.StopImmediatePropagation();
  }
};

TEST(QoEventDispatcher, CallsByAscendingPriorityAndSortsLateAdditionsAtTheNextDispatch) {
  std::vector<std::string> journal;
  Note five{&journal, "5"}, zero{&journal, "0"}, minus{&journal, "-1"}, late{&journal, "-9"};
  QoEventDispatcher dispatcher;
  // Registered in the reverse of the expected order, so insertion order alone can't pass the test.
  dispatcher.AddEventListener("t", Bind(&five, &Note::On), 5);
  dispatcher.AddEventListener("t", Bind(&zero, &Note::On), 0);
  dispatcher.AddEventListener("t", Bind(&minus, &Note::On), -1);
  EXPECT_TRUE(dispatcher.DispatchEvent(QoEvent("t")));
  dispatcher.AddEventListener("t", Bind(&late, &Note::On), -9);
  dispatcher.DispatchEvent(QoEvent("t"));
  // The journal isn't cleared between the dispatches: the first three entries are the first run,
  // and the other four are the second, with the late -9 sorted to the front.
  EXPECT_EQ(journal, (std::vector<std::string>{"-1", "0", "5", "-9", "-1", "0", "5"}));
}

TEST(QoEventDispatcher, TargetsStopsAndChangesDuringADispatch) {
  std::vector<std::string> journal;
  QoEventDispatcher dispatcher;
  Note stopper{&journal, "stopper", Stop::STOP_IMMEDIATE};
  Note after{&journal, "after"};
  dispatcher.AddEventListener("stop", Bind(&stopper, &Note::On));
  // Priority 1 places this listener behind the stopper, which has the default priority, so its
  // silence is due to the stop.
  dispatcher.AddEventListener("stop", Bind(&after, &Note::On), 1);
  QoEvent evt("stop");
  dispatcher.DispatchEvent(evt);
  EXPECT_EQ(journal, (std::vector<std::string>{"stopper"}));
  EXPECT_EQ(evt.target, &dispatcher);
  EXPECT_EQ(evt.currentTarget, &dispatcher);

  // A listener added by another during a dispatch waits for the next one.
  journal.clear();
  Note added{&journal, "added"};
  // Dispatched just once, since every run of this lambda registers the listener again.
  dispatcher.AddEventListener("grow", qoro::Delegate<void(QoEvent&)>([&](QoEvent&) {
                                journal.push_back("adder");
                                dispatcher.AddEventListener("grow", Bind(&added, &Note::On));
                              }));
  dispatcher.DispatchEvent(QoEvent("grow"));
  EXPECT_EQ(journal, (std::vector<std::string>{"adder"}));
}

// Both dispatchers remove a handler's entries of every priority, and drop the type with its
// last entry.
template <class Dispatcher, class Add>
void ExpectRemovalOfEveryPriority(Dispatcher& dispatcher, Add add) {
  std::vector<std::string> journal;
  Note note{&journal, "n"};
  Note other{&journal, "o"};
  add(Bind(&note, &Note::On), 0);
  // The same handler sits at 0 and 3 with the other one at 1 between them, so removal has to pick
  // its entries out from around a foreign one.
  add(Bind(&note, &Note::On), 3);
  add(Bind(&other, &Note::On), 1);
  // Never registered itself; it matches the stored entries because its receiver and method are the
  // same.
  qoro::Delegate<void(QoEvent&)> fresh(&note, &Note::On);
  EXPECT_TRUE(dispatcher.HasEventListener("t", fresh));
  dispatcher.RemEventListener("t", fresh);
  EXPECT_FALSE(dispatcher.HasEventListener("t", fresh));
  EXPECT_TRUE(dispatcher.HasEventListener("t")) << "the other handler is still there";
  dispatcher.DispatchEvent(QoEvent("t"));
  EXPECT_EQ(journal, (std::vector<std::string>{"o"}));
  dispatcher.RemEventListener("t", qoro::Delegate<void(QoEvent&)>(&other, &Note::On));
  EXPECT_FALSE(dispatcher.HasEventListener("t"));
}

TEST(QoEventDispatcher, RemovingTakesEveryPriorityOfOneHandler) {
  QoEventDispatcher plain;
  ExpectRemovalOfEveryPriority(plain, [&](qoro::Delegate<void(QoEvent&)> handler, int priority) {
    plain.AddEventListener("t", std::move(handler), priority);
  });
  engine::HeadlessDriver driver;
  auto* mono = driver.scene().CreateObject("d")->AddComponent<QoEventDispatcherMono>();
  ExpectRemovalOfEveryPriority(*mono, [&](qoro::Delegate<void(QoEvent&)> handler, int priority) {
    mono->AddEventListener("t", std::move(handler), false, priority);
  });
}

// child -> parent (no dispatcher) -> grandparent (dispatcher), each dispatcher with one listener.
class Bubbling : public ::testing::Test {
 protected:
  Bubbling() {
    engine::GameObject* top = driver.scene().CreateObject("grandparent");
    // The middle object gets no dispatcher, so an event from the child has to step over it to
    // reach the grandparent.
    engine::GameObject* middle = top->CreateChild("parent");
    grandparent = top->AddComponent<QoEventDispatcherMono>();
    child = middle->CreateChild("child")->AddComponent<QoEventDispatcherMono>();
  }

  // The two pointers below point into this driver's scene. Declaring it first builds it before
  // them and destroys it after them.
  engine::HeadlessDriver driver;
  QoEventDispatcherMono* grandparent = nullptr;
  QoEventDispatcherMono* child = nullptr;
  std::vector<std::string> journal;
};

TEST_F(Bubbling, ReachesTheNearestAncestorWithADispatcher) {
  Note up{&journal, "grandparent"};
  Note here{&journal, "child"};
  grandparent->AddEventListener("t", Bind(&up, &Note::On));
  child->AddEventListener("t", Bind(&here, &Note::On));

  // The third argument makes the event bubble. The event is a named object so that target and
  // phase can be read once the walk is over.
  QoEvent bubbling("t", {}, true);
  child->DispatchEvent(bubbling);
  EXPECT_EQ(journal, (std::vector<std::string>{"child", "grandparent"}));
  // The target stays the dispatcher where the event began, while currentTarget, noted by the upper
  // listener, had moved on to the grandparent.
  EXPECT_EQ(bubbling.target, child);
  EXPECT_EQ(up.current, grandparent);
  EXPECT_EQ(bubbling.eventPhase, QoEvent::QoEventPhase::CAPTURING_PHASE);

  journal.clear();
  child->DispatchEvent(QoEvent("t"));
  EXPECT_EQ(journal, (std::vector<std::string>{"child"})) << "a non-bubbling event stays put";
}

TEST_F(Bubbling, StopsEndTheWalk) {
  struct Case {
    Stop stop;
    std::vector<std::string> expected;
  };
  // The stop is set by the first of two listeners on the lower dispatcher. Stopping propagation
  // still lets "second" run and cuts off only the ancestor; the immediate stop cuts off both.
  const Case cases[] = {
      {Stop::STOP_NONE, {"first", "second", "up"}},
      {Stop::STOP_PROPAGATION, {"first", "second"}},
      {Stop::STOP_IMMEDIATE, {"first"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.stop));
    // Each case builds its own tree, so listeners registered for one stop kind can't answer in the
    // next. The fixture's own objects aren't used.
    engine::HeadlessDriver fresh;
    engine::GameObject* top = fresh.scene().CreateObject("top");
    auto* upper = top->AddComponent<QoEventDispatcherMono>();
    auto* lower = top->CreateChild("mid")->CreateChild("low")->AddComponent<QoEventDispatcherMono>();
    std::vector<std::string> seen;
    Note first{&seen, "first", c.stop}, second{&seen, "second"}, up{&seen, "up"};
    lower->AddEventListener("t", Bind(&first, &Note::On), false, 0);
    lower->AddEventListener("t", Bind(&second, &Note::On), false, 1);
    upper->AddEventListener("t", Bind(&up, &Note::On));
    lower->DispatchEvent(QoEvent("t", {}, true));
    EXPECT_EQ(seen, c.expected);
  }
}

TEST_F(Bubbling, AListenerMayDispatchAgainAndTheOuterDispatchGoesOn) {
  Note second{&journal, "second"};
  int depth = 0;
  child->AddEventListener("t", qoro::Delegate<void(QoEvent&)>([&](QoEvent&) {
                            journal.push_back("first " + std::to_string(depth));
                            // The post-increment lets only the outermost call dispatch again: the
                            // nested one sees depth 1 and goes on, which ends the recursion.
                            if (depth++ == 0) child->DispatchEvent(QoEvent("t", {}, true));
                          }));
  child->AddEventListener("t", Bind(&second, &Note::On), false, 1);
  grandparent->AddEventListener("t",
                                qoro::Delegate<void(QoEvent&)>([&](QoEvent&) { journal.push_back("up"); }));
  child->DispatchEvent(QoEvent("t", {}, true));
  // The nested event runs to its end first ("first 1", "second", "up"). Then the outer one resumes
  // behind its first listener and adds "second" and "up" again, so the inner walk must not disturb
  // the outer one's position.
  EXPECT_EQ(journal, (std::vector<std::string>{"first 0", "first 1", "second", "up", "second", "up"}));
}

TEST(QoEvent, CloneStartsAfresh) {
  QoEvent evt("progress", 0.5f, true);
  // Stop, phase and target are all moved off their starting values before the copy. Type, data and
  // the bubbling flag describe the event itself and have to survive; these three belong to a
  // dispatch and must not.
  evt.StopImmediatePropagation();
  evt.eventPhase = QoEvent::QoEventPhase::AT_TARGET;
  QoEventDispatcher somewhere;
  evt.target = &somewhere;
  QoEvent copy = evt.Clone();
  EXPECT_EQ(copy.Type(), "progress");
  EXPECT_EQ(copy.Data().As<float>(), 0.5f);
  EXPECT_TRUE(copy.bubbles());
  EXPECT_EQ(copy.stopType(), Stop::STOP_NONE);
  EXPECT_EQ(copy.eventPhase, QoEvent::QoEventPhase::CAPTURING_PHASE);
  EXPECT_FALSE(copy.target);
}

}  // namespace
