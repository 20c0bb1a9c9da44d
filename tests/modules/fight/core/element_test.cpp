/*
 * Follows single elements through their life: LIVE in the field, FLYS into the bar, WAIT on the
 * shelf, then ELIM or BACK, and OVER once removed. The first tests call Move directly to fix its
 * timing, callback and scale rules, which the flights, shifts and throw-backs tested later rely
 * on. Those start from a tap and step frames of 0.05 s, checking the state just before and just
 * after each change. The last two fixtures measure the throw-back's lift against the number of
 * elements and the pose on the shelf in both world and screen space.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/norm.hpp>

#include "engine/core/screen.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/outline.h"
#include "framework/util/qo_hand_acti.h"
#include "framework/util/qo_time.h"
#include "modules/fight/core/ease.h"
#include "modules/fight/core/field_fixture.h"

namespace {

using glint_test::FieldTest;
using qoro::util::QoHandActi;
using qoro::util::QoTime;
using Stat = Element::Stat;

// Compares by distance, so the error of the three components counts together. It serves for scales
// as well as positions.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, const std::string& what = "") {
  EXPECT_LT(glm::distance(actual, expected), 1e-4f)
      << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
      << expected.y << ", " << expected.z << ")";
}

// The five points lie on p * p * (6p - 5). It is lowest at p = 5/9, about -0.51, and crosses zero
// at 5/6, so a move first goes backwards by half its length and covers the real distance in its
// last sixth.
TEST(Ease, CurveSwingsBackBeforeLanding) {
  struct Case {
    float p, value;
  } cases[] = {{0, 0}, {1, 1}, {0.5f, -0.5f}, {5.0f / 9.0f, -375.0f / 729.0f}, {5.0f / 6.0f, 0}};
  for (const Case& c : cases) EXPECT_NEAR(Ease::EaseInOut(c.p), c.value, 1e-6f) << "p = " << c.p;
}

class ElementTest : public FieldTest {
 protected:
  void SetUp() override {
    // Two kinds make six elements, few enough that a throw-back has no lift to allow for.
    UseTables({{1, 2}});
    Open(1);
  }
  // Into the bar and landed.
  Element& Landed(int kind, int nth = 0) {
    // Four frames cover the 0.2 s flight exactly, so the element comes back in WAIT, seated and
    // already turning.
    Element& element = Of(kind, nth);
    TapOn(element);
    Frames(4);
    return element;
  }
};

TEST_F(ElementTest, MoveReachesItsTargetInTheFrameItsTimeIsUp) {
  Element& a = Of(1);
  const glm::vec3 start = a.transform().position();
  const glm::vec3 target = start + glm::vec3(2, 1, -4);
  std::vector<std::uint64_t> called;
  // A null curve means linear motion, and a non-zero vector is the scale to reach at the end.
  // After two of the four frames the element is halfway and its scale is 0.85.
  a.Move(target, 0.2f, QoHandActi<>::C([&] { called.push_back(engine::Time::frameCount()); }),
         glm::vec3(0.7f), nullptr);
  // The move starts with the next frame, so its four frames are first to first + 3.
  const std::uint64_t first = engine::Time::frameCount() + 1;
  for (int frame = 1; frame <= 4; ++frame) {
    Frames(1);
    ExpectNear(a.transform().position(), start + (target - start) * (frame / 4.0f),
               "frame " + std::to_string(frame));
    // The scale starts from 1, not from the element's own 1.3.
    ExpectNear(a.transform().localScale(), glm::vec3(1.0f + (0.7f - 1.0f) * frame / 4.0f));
  }
  EXPECT_EQ(called, std::vector<std::uint64_t>{first + 3}) << "the callback runs once, in the landing frame";
  Frames(3);
  ExpectNear(a.transform().position(), target, "it stays");
  EXPECT_FALSE(a.mover().moving());
}

TEST_F(ElementTest, EasedMoveOvershootsAwayAtHalfTimeAndKeepsTheScale) {
  Element& a = Of(1);
  const glm::vec3 start = a.transform().position();
  const glm::vec3 target = start + glm::vec3(3, 0, 0);
  // A zero vector stands for "no scale change", not for shrinking to nothing.
  a.Move(target, 0.4f, nullptr, glm::vec3(0.0f), &Ease::EaseInOut);
  Frames(4);
  // Half of 0.4 s is p = 0.5, where the curve gives -0.5: the element is 1.5 units behind its
  // start, on the way to a target 3 units ahead.
  ExpectNear(a.transform().position(), start - 0.5f * (target - start), "half time");
  ExpectNear(a.transform().localScale(), a.fieldScale(), "a zero scale target leaves the scale alone");
  Frames(4);
  ExpectNear(a.transform().position(), target, "lands");
}

// Passing no callback leaves the earlier one in place, so it runs when the new move ends. Code
// that replaces a move must expect the old callback to fire later.
TEST_F(ElementTest, ANewMoveWithoutCallbackFiresTheOnePending) {
  Element& a = Of(1);
  int called = 0;
  a.Move(a.transform().position() + glm::vec3(1, 0, 0), 0.2f, QoHandActi<>::C([&] { ++called; }),
         glm::vec3(0.0f), nullptr);
  Frames(2);
  const glm::vec3 second = glm::vec3(-1, 2, 0);
  a.Move(second, 0.2f, nullptr, glm::vec3(0.0f), nullptr);
  // The first move would have ended two frames after it was replaced. Nothing has fired after
  // three, so the callback follows the second move's clock.
  Frames(3);
  EXPECT_EQ(called, 0) << "the first move was replaced before its end";
  Frames(1);
  EXPECT_EQ(called, 1);
  ExpectNear(a.transform().position(), second);
}

TEST_F(ElementTest, FlightIntoTheBarLandsSizedToItsSocketAndTurns) {
  Element& a = Of(1);
  TapOn(a);
  EXPECT_EQ(a.stat(), Stat::FLYS);
  // Kinematic, so that physics doesn't pull on the element while the mover sets its position.
  EXPECT_TRUE(a.GetComponent<engine::RigidBody>()->isKinematic());
  EXPECT_FALSE(a.GetComponent<engine::Collider>()->enabled()) << "no taps while in the bar";
  Frames(3);
  EXPECT_EQ(a.stat(), Stat::FLYS);
  Frames(1);
  EXPECT_EQ(a.stat(), Stat::WAIT);
  ExpectNear(a.transform().position(), a.Seat(Slot(0)));
  ExpectNear(a.transform().localScale(), a.ShelfScale());
  const glm::quat landed = a.ShelfRotation(bar().transform().rotation());
  // A quaternion and its negative are the same rotation, so the sign of the dot product is
  // dropped.
  EXPECT_GT(glm::abs(glm::dot(a.transform().rotation(), landed)), 0.99999f);
  Frames(10);
  const glm::vec3 up = bar().transform().rotation() * glm::vec3(0, 1, 0);
  // Multiplying from the left turns about the shelf's up in world space. Ten frames of 0.3 degrees
  // make the 3 degrees; without the turn the dot product would be cos 1.5 degrees, about 0.99966,
  // and fail.
  const glm::quat turned = glm::angleAxis(glm::radians(3.0f), up) * landed;
  EXPECT_GT(glm::abs(glm::dot(a.transform().rotation(), turned)), 0.99999f)
      << "0.3 degrees a frame about the shelf's up";
}

TEST_F(ElementTest, RetargetedFlightLandsElsewhereOnTime) {
  Element& a = Of(1);
  TapOn(a);
  Frames(2);
  // MoveR changes the target of a running flight but not its clock: two frames are spent, and the
  // remaining two bring it to the new slot.
  a.MoveR(Slot(3));
  Frames(2);
  EXPECT_EQ(a.stat(), Stat::WAIT) << "lands when it would have landed, its landing callback still runs";
  ExpectNear(a.transform().position(), a.Seat(Slot(3)));
}

TEST_F(ElementTest, ShiftOfARestingElementKeepsItTurning) {
  Element& a = Landed(1);
  // Here there is no flight to redirect, so the element starts a move of its own and stays in WAIT
  // throughout.
  a.MoveR(Slot(2));
  Frames(2);
  const glm::quat before = a.transform().rotation();
  Frames(2);
  ExpectNear(a.transform().position(), a.Seat(Slot(2)));
  EXPECT_EQ(a.stat(), Stat::WAIT);
  // Two frames turn it 0.6 degrees, which gives a dot product of cos 0.3 degrees, about 0.999986.
  // The limit is close to 1 but still tells that from standing still.
  EXPECT_LT(glm::abs(glm::dot(a.transform().rotation(), before)), 0.999999f) << "still turning";
}

// The throw-back has two stages. For 0.1 s the element grows and, in a large pile, rises; then it
// is released to physics with a kick, and its collider stays off for another 0.2 s.
TEST_F(ElementTest, ThrowBackGrowsFromOneLiftsThenKicksAndTurnsLiveAgain) {
  Element& a = Landed(1);
  const glm::vec3 slot = a.transform().position();
  a.Back();
  EXPECT_EQ(a.stat(), Stat::BACK);
  Frames(1);
  ExpectNear(a.transform().localScale(), (glm::vec3(1.0f) + a.fieldScale()) * 0.5f,
             "halfway from 1 (not from its shelf scale) to its field scale");
  Frames(1);
  ExpectNear(a.transform().localScale(), a.fieldScale());
  ExpectNear(a.transform().position(), slot, "six elements in play: no lift");
  auto* body = a.GetComponent<engine::RigidBody>();
  EXPECT_FALSE(body->isKinematic());
  // Only z is checked, since gravity already works on the upward part of the impulse.
  EXPECT_NEAR(body->velocity().z, 10.0f, 0.01f) << "the impulse (0, 4, 10) on a body of mass 1";
  EXPECT_FALSE(a.GetComponent<engine::Collider>()->enabled());
  // Three frames are 0.15 s after the kick, and two more make 0.25 s, so the change to LIVE falls
  // between the two checks.
  Frames(3);
  EXPECT_EQ(a.stat(), Stat::BACK);
  Frames(2);
  EXPECT_EQ(a.stat(), Stat::LIVE) << "collider back 0.2 s after the kick";
  EXPECT_TRUE(a.GetComponent<engine::Collider>()->enabled());
}

TEST_F(ElementTest, HoverGrowsAndOutlinesOnlyInTheField) {
  Element& a = Of(1);
  engine::Camera* camera = fight->camera();
  const glm::vec3 screen = camera->WorldToScreenPoint(a.transform().position());
  driver.PointerMove(glm::vec2(screen));
  // Eight frames are 0.4 s, enough for the 0.3 s the growth takes.
  Frames(8);
  EXPECT_TRUE(a.GetLine()->enabled());
  ExpectNear(a.transform().localScale(), a.fieldScale() + glm::vec3(0.2f), "0.3 s to the hover scale");
  // A point in the corner of the screen, away from the element, makes the pointer leave it.
  driver.PointerMove(glm::vec2(2, 2));
  Frames(8);
  EXPECT_FALSE(a.GetLine()->enabled());
  ExpectNear(a.transform().localScale(), a.fieldScale());

  Element& b = Landed(2);
  // The handler is called directly because the collider is off in the bar. This tests the
  // handler's own check of the state.
  b.OnPointerEnter(engine::PointerEventData{});
  Frames(8);
  EXPECT_FALSE(b.GetLine()->enabled()) << "an element in the bar ignores the pointer";
  ExpectNear(b.transform().localScale(), b.ShelfScale());
}

TEST_F(ElementTest, RealTapPlaysTheClickThenAsksTheBar) {
  RecordVoices();
  RecordTaps();
  // The guide's first target: on level 1 the guide's mask takes taps anywhere else.
  Element& a = *fight->factory()->elements().front();
  const glm::vec3 screen = fight->camera()->WorldToScreenPoint(a.transform().position());
  // Goes in as a screen point, so the camera and the collider have to find the element, unlike
  // tests that tap it directly.
  driver.Tap(glm::vec2(screen));
  // More entries may follow; what counts is that the click sound comes before the bar is asked.
  ASSERT_GE(journal.size(), 2u);
  EXPECT_EQ(journal[0], "voice click_element");
  EXPECT_EQ(journal[1], "collect");
  EXPECT_EQ(a.stat(), Stat::FLYS);
  EXPECT_EQ(bar().ElementAt(0), &a);
}

// Removing an element in any phase of its life cancels every timer that would call it.
TEST_F(ElementTest, RemovalCancelsEveryTimerOfTheElement) {
  struct Case {
    const char* phase;
    std::function<void(ElementTest&, Element&)> reach;
  } cases[] = {
      {"flying", [](ElementTest& t, Element& e) { TapOn(e), t.Frames(1); }},
      {"resting and turning", [](ElementTest& t, Element& e) { TapOn(e), t.Frames(5); }},
      {"lifted for the throw-back",
       [](ElementTest& t, Element& e) { TapOn(e), t.Frames(4), e.Back(), t.Frames(1); }},
      {"waiting for its collider",
       [](ElementTest& t, Element& e) { TapOn(e), t.Frames(4), e.Back(), t.Frames(3); }},
      {"waiting for a simulated tap", [](ElementTest&, Element& e) { e.BeCollect(); }},
      {"eliminating",
       [](ElementTest& t, Element& e) {
         // The two partners are tapped first so that the element under test lands last. Six frames
         // are four of flight and two of the eight that an elimination takes.
         TapOn(t.Of(e.UUID(), 1)), TapOn(t.Of(e.UUID(), 2)), TapOn(e), t.Frames(6);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.phase);
    Play(1);
    Frames(1);
    journal.clear();
    RecordTaps();
    // The level may run timers of its own, so the counts are taken before the element starts any
    // and must return to these values.
    const std::size_t once = QoTime::Ins().OnceCount();
    const std::size_t loop = QoTime::Ins().LoopCount();
    Element& a = Of(1);
    c.reach(*this, a);
    // The Ref turns false once the element is destroyed, when the plain reference can no longer be
    // used.
    engine::Ref<Element> ref(&a);
    // The partners of an elimination go too, as the spawner does it.
    std::vector<engine::Ref<Element>> gone;
    for (const auto& e : factory().elements()) {
      if (e->UUID() == 1 && e->stat() != Stat::LIVE) gone.push_back(e);
    }
    // An element waiting for a simulated tap is still LIVE, so the loop above passes it over and
    // it is added here.
    if (std::find(gone.begin(), gone.end(), ref) == gone.end()) gone.push_back(ref);
    const int taps_before = Sent("collect");
    factory().RemoveElement(gone);
    // Destruction waits for the end of the frame, so the state can still be read.
    EXPECT_EQ(a.stat(), Stat::OVER);
    EXPECT_EQ(QoTime::Ins().OnceCount(), once);
    EXPECT_EQ(QoTime::Ins().LoopCount(), loop);
    // 0.6 s is longer than any wait in the cases, so a timer left running would show itself by
    // now.
    Frames(12);
    EXPECT_FALSE(ref) << "destroyed at the end of the frame";
    EXPECT_EQ(Sent("collect"), taps_before) << "no late simulated tap";
  }
}

// How far a thrown-back element rises depends on how many elements the spawner holds.
class BackLiftTest : public FieldTest {};

// The cases fit a lift of 0.1 for every full 15 elements above 30: 44 gives nothing, 45 gives 0.1,
// 74 still 0.2 and 75 gives 0.3.
TEST_F(BackLiftTest, LiftGrowsWithThePile) {
  struct Case {
    int elements;
    float lift;
  } cases[] = {{29, 0.0f}, {30, 0.0f}, {44, 0.0f}, {45, 0.1f}, {74, 0.2f}, {75, 0.3f}};
  std::vector<int> kinds;
  // 25 kinds of three copies make 75 elements, the largest case; smaller ones are cut down from
  // it.
  for (int kind = 1; kind <= 25; ++kind) kinds.push_back(kind);
  UseTables({kinds});
  Open(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.elements);
    Play(1);
    std::vector<engine::Ref<Element>> extra;
    // Cuts from the end of the list, so the first copy of kind 1 remains. The surplus is gathered
    // first because removing it changes the list being read.
    for (std::size_t i = static_cast<std::size_t>(c.elements); i < factory().elements().size(); ++i) {
      extra.push_back(factory().elements()[i]);
    }
    factory().RemoveElement(extra);
    ASSERT_EQ(factory().GetLiveElementNums(), c.elements);
    Element& a = Of(1);
    TapOn(a);
    Frames(4);
    const float rest = a.transform().position().y;
    bar().OnUseBack(true);
    // Two frames end the lift. Any more would let the kick and gravity move the element and spoil
    // the measurement.
    Frames(2);
    EXPECT_NEAR(a.transform().position().y - rest, c.lift, 1e-4f);
  }
}

// On the shelf every kind stands upright as the eye sees it and is as large as its socket: a
// round or boxy thing on its base, a flat one (a donut, a coin) on its edge, its face out.
class ShelfPoseTest : public FieldTest {
 protected:
  void SetUp() override {
    UseTables({{1, 2, 3, 4, 6, 7}});
    Open(1);
  }
};

TEST_F(ShelfPoseTest, EveryKindStandsUprightAndFillsItsSocket) {
  struct Case {
    int kind;
    const char* what;
    bool flat;
  } cases[] = {{1, "apple", false},       {2, "banana", false}, {3, "donut", true},
               {4, "rubber duck", false}, {6, "heart", false},  {7, "strawberry", false}};
  engine::Camera* eye = fight->camera();
  const glm::quat shelf = bar().transform().rotation();
  const glm::vec3 shelf_up = shelf * glm::vec3(0, 1, 0);
  const glm::vec3 shelf_front = shelf * glm::vec3(0, 0, -1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Element& e = Of(c.kind);
    TapOn(e);
    Frames(4);
    ASSERT_EQ(e.stat(), Stat::WAIT);
    const glm::quat r = e.transform().rotation();
    // A flat kind has its face along its local y and the top of its outline along its local z, so
    // it needs two directions checked. The others need just their local y along the shelf's up.
    if (c.flat) {
      EXPECT_GT(glm::dot(r * glm::vec3(0, 1, 0), shelf_front), 0.999f) << "its face to the front";
      EXPECT_GT(glm::dot(r * glm::vec3(0, 0, 1), shelf_up), 0.999f) << "the top of its outline up";
    } else {
      EXPECT_GT(glm::dot(r * glm::vec3(0, 1, 0), shelf_up), 0.999f) << "on its base";
    }
    const auto [low, high] = e.LocalBounds();
    // The bounds are unrotated and unscaled. The shelf scale makes the longest side equal to the
    // socket, whatever the size of the model.
    const glm::vec3 size = (high - low) * e.transform().localScale();
    EXPECT_NEAR(std::max({size.x, size.y, size.z}), Element::kSocketSize, 1e-4f);

    // In its socket: its lowest point on the socket's floor (half a socket below the marker),
    // its width inside the socket's round.
    const glm::vec3 slot = Slot(static_cast<int>(bar().elements().size()) - 1);
    const glm::vec3 shelf_right = shelf * glm::vec3(1, 0, 0);
    float lowest = 1e9f, widest = 0;
    // The three bits of corner pick low or high for x, y and z; 5 is high x, low y, high z. Each
    // corner is then measured along the shelf's own axes, because the shelf is tilted.
    for (int corner = 0; corner < 8; ++corner) {
      const glm::vec3 p((corner & 1) ? high.x : low.x, (corner & 2) ? high.y : low.y,
                        (corner & 4) ? high.z : low.z);
      const glm::vec3 from = glm::vec3(e.transform().localToWorldMatrix() * glm::vec4(p, 1)) - slot;
      lowest = std::min(lowest, glm::dot(from, shelf_up));
      widest = std::max(widest, std::abs(glm::dot(from, shelf_right)));
    }
    EXPECT_NEAR(lowest, -Element::kSocketSize * 0.5f, 0.01f) << "sits on the socket's floor";
    EXPECT_LE(widest, Element::kSocketSize * 0.5f + 0.01f) << "within its socket";

    // As the eye sees it: the shelf's up runs up the screen, and the element is big.
    const glm::vec3 at = eye->WorldToScreenPoint(e.transform().position());
    const glm::vec3 above = eye->WorldToScreenPoint(e.transform().position() + shelf_up);
    // One world unit sideways, in pixels, at the element's own depth. It is the measure for how
    // much the shelf's up is foreshortened.
    const float unit = eye->WorldToScreenPoint(e.transform().position() + glm::vec3(1, 0, 0)).x - at.x;
    EXPECT_NEAR(above.x, at.x, 0.5f);
    // An up leaning 25 degrees from the screen plane would appear about 0.91 units long, so
    // anything longer leans less.
    EXPECT_GT(above.y - at.y, std::cos(glm::radians(25.0f)) * unit) << "upright within 25 degrees";
    // Starting inside out lets the first corner set both limits.
    glm::vec2 lo(1e9f), hi(-1e9f);
    for (int corner = 0; corner < 8; ++corner) {
      const glm::vec3 p((corner & 1) ? high.x : low.x, (corner & 2) ? high.y : low.y,
                        (corner & 4) ? high.z : low.z);
      const glm::vec2 on(
          eye->WorldToScreenPoint(glm::vec3(e.transform().localToWorldMatrix() * glm::vec4(p, 1))));
      lo = glm::min(lo, on);
      hi = glm::max(hi, on);
    }
    EXPECT_GT(std::max(hi.x - lo.x, hi.y - lo.y), 0.08f * static_cast<float>(engine::Screen::width()))
        << "recognisable: about a tenth of the screen across";
  }
}

}  // namespace
