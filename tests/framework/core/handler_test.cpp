/*
 * Exercises Handler, which hides methods of different signatures behind one Invoke that takes an
 * argument list and a notification name. A table sends argument lists into a recording Sink and
 * checks the returned flag, the stored value and the error log together. The other tests read the
 * text of a mismatch log, compare handlers built by different routes, and invoke one after its
 * receiver is destroyed. Component receivers and arguments belong to the scene of a local headless
 * driver, so that driver has to be declared before anything that points into it.
 */
#include "framework/core/handler.h"

#include <gtest/gtest.h>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/headless_driver.h"
#include "engine/core/log.h"
#include "framework/core/delegate.h"

namespace {

using qoro::Args;
using qoro::Handler;

// Two unrelated component types, so a pointer to one can be offered where a handle to the other is
// wanted.
struct Marker : engine::Component {};
struct Other : engine::Component {};

struct Alert : qoro::Payload {
  explicit Alert(std::string n) : name(std::move(n)) {}
  std::string name;
};
struct Hand : qoro::Payload {
  virtual ~Hand() = default;
};
// Handed over as shared_ptr<SpecialHand> while TakeHand asks for shared_ptr<Hand>, so the argument
// has to be converted to its base and still compare equal to the original pointer.
struct SpecialHand : Hand {};

// What one handler received, for the conversion table.
struct Sink {
  // The initial values double as the "nothing arrived" state that the refused rows check for. A
  // row that expects a call should therefore send something else; where it can't, as with null
  // into a handle, the result of Invoke is what tells the two outcomes apart.
  float fraction = 0;
  int integer = 0;
  std::string text;
  engine::Ref<Marker> marker;
  std::vector<engine::Ref<Marker>> markers;
  std::shared_ptr<Hand> hand;
  std::optional<std::string> maybe;
  glm::vec2 point{0.0f};

  void TakeFloat(float value) { fraction = value; }
  void TakeInt(int value) { integer = value; }
  void TakeText(const std::string& value) { text = value; }
  void TakeMarker(engine::Ref<Marker> value) { marker = value; }
  void TakeMarkers(const std::vector<engine::Ref<Marker>>& value) { markers = value; }
  void TakeHand(std::shared_ptr<Hand> value) { hand = std::move(value); }
  void TakeAlert(const Alert& value) { text = value.name; }
  void TakeMaybe(std::optional<std::string> value) { maybe = std::move(value); }
  void TakePoint(glm::vec2 value) { point = value; }
  // The sign carries the second argument: (4, false) stores -4 and (4, true) would store 4, so one
  // integer shows that both parameters arrived.
  void TakeTwo(int a, bool b) { integer = b ? a : -a; }
};

TEST(Handler, ConvertsArgumentsToTheParameterTypes) {
  engine::HeadlessDriver driver;
  engine::GameObject* object = driver.scene().CreateObject("m");
  Marker* marker = object->AddComponent<Marker>();
  Other* other = object->AddComponent<Other>();
  auto special = std::make_shared<SpecialHand>();

  struct Case {
    const char* what;
    // Builds the handler late, because each row gets its own Sink inside the loop. The lambdas
    // capture nothing, which is what lets them convert to a plain function pointer.
    Handler (*make)(Sink*);
    Args args;
    // Both the result expected from Invoke and the choice of log count: true means no error line
    // for the name, false means exactly one.
    bool called;
    std::function<bool(const Sink&)> check;
  };
  const std::vector<Case> cases = {
      {"an integer reaches a fraction as that number",
       [](Sink* s) { return Handler(s, &Sink::TakeFloat); },
       {1},
       true,
       [](const Sink& s) { return s.fraction == 1.0f; }},
      {"a fraction never reaches an integer",
       [](Sink* s) { return Handler(s, &Sink::TakeInt); },
       {1.5f},
       false,
       [](const Sink& s) { return s.integer == 0; }},
      {"text",
       [](Sink* s) { return Handler(s, &Sink::TakeText); },
       {"PLAY"},
       true,
       [](const Sink& s) { return s.text == "PLAY"; }},
      {"a number is not text",
       [](Sink* s) { return Handler(s, &Sink::TakeText); },
       {3},
       false,
       [](const Sink& s) { return s.text.empty(); }},
      {"a component arrives as its own type",
       [](Sink* s) { return Handler(s, &Sink::TakeMarker); },
       {marker},
       true,
       [marker](const Sink& s) { return s.marker == marker; }},
      {"a component of another type is a mismatch",
       [](Sink* s) { return Handler(s, &Sink::TakeMarker); },
       {other},
       false,
       [](const Sink& s) { return !s.marker; }},
      {"null reaches a handle as empty",
       [](Sink* s) { return Handler(s, &Sink::TakeMarker); },
       {nullptr},
       true,
       [](const Sink& s) { return !s.marker; }},
      {"a list converts element by element",
       [](Sink* s) { return Handler(s, &Sink::TakeMarkers); },
       {std::vector<Marker*>{marker, marker}},
       true,
       [marker](const Sink& s) { return s.markers.size() == 2 && s.markers[1] == marker; }},
      {"a list with a stranger in it is a mismatch",
       [](Sink* s) { return Handler(s, &Sink::TakeMarkers); },
       {Args{marker, 7}},
       false,
       [](const Sink& s) { return s.markers.empty(); }},
      {"a payload reaches a parameter of its base",
       [](Sink* s) { return Handler(s, &Sink::TakeHand); },
       {special},
       true,
       [special](const Sink& s) { return s.hand == special; }},
      {"a payload by value",
       [](Sink* s) { return Handler(s, &Sink::TakeAlert); },
       {Alert("title")},
       true,
       [](const Sink& s) { return s.text == "title"; }},
      {"null reaches an optional as nothing",
       [](Sink* s) { return Handler(s, &Sink::TakeMaybe); },
       {nullptr},
       true,
       [](const Sink& s) { return !s.maybe.has_value(); }},
      {"any other type arrives as exactly that type",
       [](Sink* s) { return Handler(s, &Sink::TakePoint); },
       {glm::vec2(1, 2)},
       true,
       [](const Sink& s) { return s.point == glm::vec2(1, 2); }},
      {"and nothing else does",
       [](Sink* s) { return Handler(s, &Sink::TakePoint); },
       {glm::vec3(1, 2, 3)},
       false,
       [](const Sink& s) { return s.point == glm::vec2(0.0f); }},
      {"two parameters",
       [](Sink* s) { return Handler(s, &Sink::TakeTwo); },
       {4, false},
       true,
       [](const Sink& s) { return s.integer == -4; }},
      {"too few arguments",
       [](Sink* s) { return Handler(s, &Sink::TakeTwo); },
       {4},
       false,
       [](const Sink& s) { return s.integer == 0; }},
      {"too many arguments",
       [](Sink* s) { return Handler(s, &Sink::TakeInt); },
       {4, 5},
       false,
       [](const Sink& s) { return s.integer == 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new Sink and a new log per row keep a value or an error from one conversion out of the
    // next row's checks.
    Sink sink;
    engine::LogCapture log;
    EXPECT_EQ(c.make(&sink).Invoke(c.args, "TEST_NOTF"), c.called);
    // Runs for refused rows too, which shows that a mismatch leaves the receiver untouched.
    EXPECT_TRUE(c.check(sink));
    EXPECT_EQ(log.Count(engine::LogLevel::kError, "TEST_NOTF"), c.called ? 0 : 1);
  }
}

TEST(Handler, MismatchLogNamesWhatWasSentAndWhatWasExpected) {
  Sink sink;
  engine::LogCapture log;
  // Neither argument fits: the method wants (int, bool) and gets (string, int). The log must give
  // both lists in full, and still as a single line.
  Handler(&sink, &Sink::TakeTwo).Invoke({"x", 1}, "FIGHT_USE_TOOL");
  // Has to be an ASSERT, since the next statement indexes the first line.
  ASSERT_EQ(log.lines().size(), 1u);
  const std::string& line = log.lines()[0].text;
  EXPECT_NE(line.find("FIGHT_USE_TOOL"), std::string::npos) << line;
  EXPECT_NE(line.find("int, bool"), std::string::npos) << line;
  EXPECT_NE(line.find("string, int"), std::string::npos) << line;
}

TEST(Handler, IdentityIsTheReceiverAndTheMethod) {
  Sink a;
  Sink b;
  // Separately built handlers compare equal when receiver and method match. Deregistration depends
  // on this, because callers pass a freshly bound handler instead of the one they registered.
  EXPECT_EQ(Handler(&a, &Sink::TakeInt), Handler(qoro::Bind(&a, &Sink::TakeInt)));
  EXPECT_FALSE(Handler(&a, &Sink::TakeInt) == Handler(&b, &Sink::TakeInt));
  EXPECT_FALSE(Handler(&a, &Sink::TakeInt) == Handler(&a, &Sink::TakeFloat));
  // A delegate and a handler for the same method are the same callable.
  EXPECT_EQ(qoro::Callable(qoro::Delegate<void(int)>(&a, &Sink::TakeInt)),
            qoro::Callable(Handler(&a, &Sink::TakeInt)));

  // A lambda has no receiver and method to compare, so identity comes from the Handler built
  // around it. A copy keeps that identity, while wrapping the same lambda again gives a new one;
  // code that wants to find the handler later must keep a copy of it.
  auto lambda = [](int) {};
  Handler first(lambda);
  Handler copy = first;
  EXPECT_EQ(first, copy);
  EXPECT_FALSE(first == Handler(lambda)) << "each lambda handler made is its own identity";
}

struct Base : engine::Component {
  int calls = 0;
  void Hit() { ++calls; }
};
struct Mixin {
  virtual ~Mixin() = default;
  int other = 0;
};
// Mixin comes first and has data of its own, so in the usual object layouts the Base part doesn't
// start at the address of the Derived object.
struct Derived : Mixin, Base {};

TEST(Handler, BaseViewsOfOneReceiverAreTheSameReceiver) {
  engine::HeadlessDriver driver;
  Derived* derived = driver.scene().CreateObject("d")->AddComponent<Derived>();
  // This conversion may shift the pointer. Comparing the raw addresses given to the two handlers
  // could then report different receivers for one object.
  Base* base = derived;
  EXPECT_EQ(Handler(derived, &Base::Hit), Handler(base, &Base::Hit));
}

TEST(Handler, NothingCallsIntoADestroyedReceiver) {
  engine::HeadlessDriver driver;
  Base* base = driver.scene().CreateObject("b")->AddComponent<Base>();
  Handler handler(base, &Base::Hit);
  qoro::Delegate<void()> delegate(base, &Base::Hit);
  EXPECT_TRUE(handler.Invoke({}, "X"));
  delegate();
  // One call came through the handler and one through the delegate, which proves both were working
  // before the receiver goes away.
  EXPECT_EQ(base->calls, 2);
  engine::Destroy(&base->gameObject());
  // The checks wait for this step after Destroy. From here on base must not be dereferenced, so
  // the outcome is read from the handler alone.
  driver.Advance();
  EXPECT_FALSE(handler.Alive());
  EXPECT_FALSE(handler.Invoke({}, "X"));
  delegate();  // must not touch freed memory (the sanitizer build checks)
}

}  // namespace
