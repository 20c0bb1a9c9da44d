/*
 * Drives the slot bar with taps and reads back which kind sits in which slot, where the elements
 * stand and which notifications went out. Tests typically fill the bar from a string of letters,
 * tap once more and step time by frames. A default frame is 0.05 s, so a flight takes four frames
 * and an elimination eight. A tap assigns its slot at once, while matches and overflow wait for
 * the landing, so a test may check the same bar before and after some frames.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <map>

#include "engine/core/time.h"
#include "framework/notf.h"
#include "modules/fight/core/field_fixture.h"

namespace {

using glint_test::FieldTest;
using Stat = Element::Stat;

// Letters are kinds: A is kind 1. Level 1 stands three copies of each of seven kinds in rows.
class CollectTest : public FieldTest {
 public:
  void SetUp() override {
    UseTables({{1, 2, 3, 4, 5, 6, 7}});
    Open(1);
    RecordSuccesses();
    Record(mvc::Notf::FIGHT_OVERFLOW);
    RecordVoices();
  }

  static int Kind(char letter) { return letter - 'A' + 1; }

  // Taps the next copy in the field of each letter, letting each land.
  void Fill(const std::string& letters) {
    // Four frames are 0.2 s, one whole flight, so each element rests before the next tap. A third
    // copy of a kind would start a match here, so tests pass at most two of each.
    for (char letter : letters) {
      TapOn(Next(letter));
      Frames(4);
    }
  }
  // Copies already tapped are no longer LIVE and are passed over. Asking for a fourth copy throws,
  // which fails the test instead of handing back a bad reference.
  Element& Next(char letter) {
    for (const auto& element : factory().elements()) {
      if (element->UUID() == Kind(letter) && element->stat() == Stat::LIVE) return *element;
    }
    throw std::runtime_error("no copy left in the field");
  }
  // The bar slot by slot: a letter per occupied slot, '.' for a free one.
  std::string Bar() {
    std::string text;
    for (int slot = 0; slot < bar().slotCount(); ++slot) {
      const Element* at = bar().ElementAt(slot);
      // The reverse of Kind(): UUID 3 gives 'A' + 2, which is 'C'.
      text += at == nullptr ? '.' : static_cast<char>('A' + at->UUID() - 1);
    }
    return text;
  }
  // An element rests at its own Seat() for the slot, not on the marker itself, so the comparison
  // goes through the element.
  void ExpectAt(const Element& element, int slot) {
    EXPECT_LT(glm::distance(element.transform().position(), element.Seat(Slot(slot))), 1e-4f)
        << "expected at slot " << slot;
  }
};

TEST_F(CollectTest, SlotsComeFromTheMarkers) {
  ASSERT_EQ(bar().slotCount(), 7);
  const engine::Transform& markers = bar().transform();
  for (int i = 0; i < 7; ++i) {
    EXPECT_LT(glm::distance(Slot(i), markers.GetChild(i)->position()), 1e-5f) << i;
  }
}

// A tapped copy goes right behind the last of its kind, or to the end if it has none. With "ABC"
// and a tap on B, the new B takes slot 2 and C moves from slot 2 to 3.
TEST_F(CollectTest, NewElementJoinsItsGroupAndPushesTheRestRight) {
  struct Case {
    std::string before;
    char tap;
    std::string after;
  } cases[] = {
      {"", 'A', "A......"},    {"AB", 'A', "AAB...."}, {"ABC", 'B', "ABBC..."},
      {"ABC", 'D', "ABCD..."}, {"AB", 'C', "ABC...."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before + " + " + c.tap);
    // Restarting the level empties the bar, so no case sees the elements of the one before.
    Play(1);
    Fill(c.before);
    ASSERT_EQ(Bar().substr(0, c.before.size()), c.before);
    Element& tapped = Next(c.tap);
    TapOn(tapped);
    EXPECT_EQ(Bar(), c.after);
    Frames(4);
    EXPECT_EQ(Bar(), c.after);
    // The pushed elements must have reached their new seats in the same four frames as the tapped
    // one.
    for (int slot = 0; slot < 7; ++slot) {
      if (const Element* at = bar().ElementAt(slot)) ExpectAt(*at, slot);
    }
  }
}

TEST_F(CollectTest, ThreeOfAKindSweepOntoTheMiddleAndTheBarClosesUp) {
  Fill("AABC");
  // The references are taken before the match, because the bar stops listing the three copies as
  // soon as they match.
  Element& first = *bar().ElementAt(0);
  Element& second = *bar().ElementAt(1);
  Element& b = *bar().ElementAt(2);
  Element& c = *bar().ElementAt(3);
  Element& third = Next('A');
  TapOn(third);
  EXPECT_EQ(Bar(), "AAABC..");
  Frames(4);
  EXPECT_EQ(Bar(), "...BC..") << "the match frees its slots at once";
  for (Element* e : {&first, &second, &third}) EXPECT_EQ(e->stat(), Stat::ELIM);
  EXPECT_EQ(Sent("voice match3"), 1);
  // B and C still stand where the third A pushed them: the gap stays open until the elimination
  // ends.
  ExpectAt(b, 3);
  ExpectAt(c, 4);

  Frames(4);  // half of the 0.4 s: the eased path swings away from the middle slot
  const glm::vec3 middle = Slot(1);
  // The curve is -0.5 at half time, so start + (-0.5) * (middle - start) puts each outer copy half
  // a slot distance outside its own slot, on opposite sides.
  EXPECT_LT(glm::distance(first.transform().position(), first.Seat(Slot(0)) - 0.5f * (middle - Slot(0))),
            1e-4f);
  EXPECT_LT(glm::distance(third.transform().position(), third.Seat(Slot(2)) - 0.5f * (middle - Slot(2))),
            1e-4f);
  EXPECT_NEAR(first.transform().localScale().x, first.ShelfScale().x, 1e-5f) << "elimination keeps the scale";

  // Seven frames make 0.35 s and the eighth 0.4 s, which pins the success to one frame.
  Frames(3);
  EXPECT_TRUE(successes.empty()) << "not before 0.4 s";
  Frames(1);
  ASSERT_EQ(successes.size(), 1u);
  // The list starts with the copy tapped last.
  EXPECT_EQ(successes[0], (std::vector<const Element*>{&third, &second, &first}));
  EXPECT_EQ(Bar(), "BC.....");
  Frames(4);
  ExpectAt(b, 0);
  ExpectAt(c, 1);
  // The bar held five elements at its fullest, so two slots were still free.
  EXPECT_EQ(Sent(mvc::Notf::FIGHT_OVERFLOW), 0);
}

// Seven different kinds can't match, so G fills the last slot. The notification waits for its
// landing in the fourth frame and must not repeat while the bar stays full.
TEST_F(CollectTest, FullSettledBarOverflowsOnce) {
  Fill("ABCDEF");
  EXPECT_EQ(Sent(mvc::Notf::FIGHT_OVERFLOW), 0);
  TapOn(Next('G'));
  Frames(3);
  EXPECT_EQ(Sent(mvc::Notf::FIGHT_OVERFLOW), 0) << "still flying";
  Frames(1);
  EXPECT_EQ(Sent(mvc::Notf::FIGHT_OVERFLOW), 1);
  Frames(10);
  EXPECT_EQ(Sent(mvc::Notf::FIGHT_OVERFLOW), 1);
}

TEST_F(CollectTest, QuickTapsOverflowOnlyWhenTheLastHasLanded) {
  Fill("ABCDE");
  Element& x = Next('F');
  Element& y = Next('G');
  TapOn(x);
  // One frame between the taps makes Y land one frame after X. A flying element already owns its
  // slot, so the bar counts as full from Y's tap on.
  Frames(1);
  TapOn(y);
  EXPECT_EQ(Bar(), "ABCDEFG");
  Element& z = Next('A');
  TapOn(z);
  EXPECT_EQ(z.stat(), Stat::LIVE) << "refused: the last slot is taken";
  EXPECT_EQ(Bar(), "ABCDEFG");
  Frames(3);
  EXPECT_EQ(x.stat(), Stat::WAIT);
  EXPECT_EQ(y.stat(), Stat::FLYS);
  EXPECT_EQ(Sent(mvc::Notf::FIGHT_OVERFLOW), 0) << "X landed while Y still flies";
  Frames(1);
  EXPECT_EQ(Sent(mvc::Notf::FIGHT_OVERFLOW), 1);
}

TEST_F(CollectTest, OnTheFirstLevelEachAcceptedTapMovesTheGuideOn) {
  gamedata::DB::comm = std::make_unique<gamedata::DBComm>(driver.runtime());
  ASSERT_EQ(gamedata::DB::comm->Levs(), 1);
  Record(mvc::Notf::FIGHT_NEXT_GUIDE);
  Fill("ABCDEF");
  EXPECT_EQ(Sent(mvc::Notf::FIGHT_NEXT_GUIDE), 6);
  // No frames run after these two taps, so the guide moves on in the tap itself and not on
  // landing. G makes seven, and A finds no free slot.
  TapOn(Next('G'));
  TapOn(Next('A'));
  EXPECT_EQ(Sent(mvc::Notf::FIGHT_NEXT_GUIDE), 7) << "a refused tap does not";
}

// The expected kind is the first one with two copies, or else the first in the bar. "ABB" gives B
// although A stands first. "ABCDEF" still names A but can't collect: A needs two more copies and
// one slot is free. "ABCBC" settles as ABBCC, so B comes before C.
TEST_F(CollectTest, HintQuestions) {
  struct Case {
    std::string bar;
    bool can;
    char kind;  // '\0': none
  } cases[] = {
      {"", true, '\0'},    {"AABCD", true, 'A'}, {"ABCDEF", false, 'A'},
      {"AABB", true, 'A'}, {"ABB", true, 'B'},   {"ABCBC", true, 'B'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bar);
    Play(1);
    Fill(c.bar);
    EXPECT_EQ(bar().CanCollect(), c.can);
    EXPECT_EQ(bar().GetCollectedElement(), c.kind == '\0' ? 0 : Kind(c.kind));
  }
}

TEST_F(CollectTest, TakeBackSkipsTheNewestWhileItFlies) {
  EXPECT_FALSE(bar().CanBack());
  Fill("AB");
  Element& a = *bar().ElementAt(0);
  Element& b = *bar().ElementAt(1);
  Element& c = Next('C');
  TapOn(c);
  EXPECT_TRUE(bar().CanBack());
  // Tool 2 takes an element back. C is still flying, so B goes, and C's flight is redirected from
  // slot 2 to slot 1.
  Game::Ins()->Send(mvc::Notf::FIGHT_USE_TOOL, 2);
  EXPECT_EQ(b.stat(), Stat::BACK) << "the newest landed one";
  EXPECT_EQ(c.stat(), Stat::FLYS);
  EXPECT_EQ(Bar(), "AC.....") << "closed up at once";
  EXPECT_EQ(bar().elements(), (std::vector<engine::Ref<Element>>{&a, &c}));
  Frames(4);
  EXPECT_EQ(c.stat(), Stat::WAIT);
  ExpectAt(c, 1);
}

TEST_F(CollectTest, RescueThrowsEveryElementBackNewestFirst) {
  Fill("ABCDEFG");
  ASSERT_EQ(Sent(mvc::Notf::FIGHT_OVERFLOW), 1);
  std::vector<Element*> order;
  // The kinds all differ, so slot order is tap order, and walking down from slot 6 lists the
  // newest first.
  for (int slot = 6; slot >= 0; --slot) order.push_back(bar().ElementAt(slot));
  std::map<Element*, double> thrown;
  auto note = [&] {
    for (Element* e : order) {
      // Keeps the first moment an element is seen out of WAIT; later states must not overwrite it.
      if (e->stat() != Stat::WAIT && !thrown.contains(e)) thrown[e] = engine::Time::time();
    }
  };
  Game::Ins()->Send(mvc::Notf::FIGHT_OVERFLOW_Y);
  // The first throw-back happens inside the Send, so it has to be noted before any frame runs.
  note();
  for (int frame = 0; frame < 60; ++frame) {
    Frames(1, 0.01f);
    note();
  }
  ASSERT_EQ(thrown.size(), 7u);
  for (std::size_t i = 1; i < order.size(); ++i) {
    // Throw-backs are 0.05 s apart. Seen through frames of 0.01 s, a gap can be off by one frame,
    // hence the tolerance.
    EXPECT_NEAR(thrown[order[i]] - thrown[order[i - 1]], 0.05, 0.0101) << "throw-back " << i;
  }
  EXPECT_EQ(Bar(), ".......");
  EXPECT_TRUE(bar().elements().empty());
  Frames(60, 1.0f / 60);
  for (Element* e : order) EXPECT_EQ(e->stat(), Stat::LIVE);
}

TEST_F(CollectTest, ClearForgetsAndStopsTheRescue) {
  Fill("ABCDEFG");
  bar().BackAllCollect();
  bar().Clear();
  // Half a second is longer than the 0.3 s the other six throw-backs would have needed.
  Frames(10);
  EXPECT_EQ(Bar(), ".......");
  int waiting = 0;
  for (const auto& e : factory().elements()) waiting += e->stat() == Stat::WAIT ? 1 : 0;
  EXPECT_EQ(waiting, 6) << "only the first throw-back ran";
}

// The bar works with any number of slot markers from three up.
class BarSizeTest : public FieldTest {};

TEST_F(BarSizeTest, AnyNumberOfSlotsFromThree) {
  // Eleven kinds are needed for nine slots: kind 1 for the match, 2 to 10 to fill the bar and 11
  // for the refused tap.
  UseTables({{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}});
  for (int slots : {3, 4, 9}) {
    SCOPED_TRACE(slots);
    engine::HeadlessDriver own(Seeded());
    Game::SetStartCommand(nullptr);
    own.scene().CreateObject("Game")->AddComponent<Game>();
    int overflows = 0;
    int successes_seen = 0;
    Game::Ins()->RegNotf(mvc::Notf::FIGHT_OVERFLOW, qoro::Handler([&] { ++overflows; }));
    Game::Ins()->RegNotf(mvc::Notf::FIGHT_COLLECT_SUCCESS,
                         qoro::Handler([&](std::vector<engine::Ref<Element>>) { ++successes_seen; }));
    engine::GameObject* field = own.scene().CreateObject("field");
    engine::GameObject* row = field->CreateChild("bar");
    // The markers are created before the Collect is added, so they are there whenever it looks for
    // them.
    for (int i = 0; i < slots; ++i) row->CreateChild("slot")->transform().SetLocalPosition({i * 0.9f, 0, -5});
    auto* small = row->AddComponent<Collect>();
    auto* spawner = field->CreateChild("factory")->AddComponent<Factory>();
    spawner->InitElement(1);
    ASSERT_EQ(small->slotCount(), slots);

    auto copy = [&](int kind, int nth) -> Element& {
      for (const auto& e : spawner->elements()) {
        // nth goes down only on a matching kind, because && skips it otherwise; 0 means the first
        // copy.
        if (e->UUID() == kind && nth-- == 0) return *e;
      }
      throw std::runtime_error("missing");
    };
    // With three slots the third copy also fills the bar. The single overflow counted at the end
    // shows that a match isn't taken for one.
    for (int nth = 0; nth < 3; ++nth) {
      TapOn(copy(1, nth));
      own.Advance(4, 0.05f);
    }
    own.Advance(8, 0.05f);
    EXPECT_EQ(successes_seen, 1) << "three of a kind clear";
    for (int kind = 2; kind < 2 + slots; ++kind) {
      TapOn(copy(kind, 0));
      own.Advance(4, 0.05f);
    }
    EXPECT_EQ(overflows, 1) << "as many kinds as slots fill it";
    TapOn(copy(2 + slots, 0));
    EXPECT_EQ(copy(2 + slots, 0).stat(), Stat::LIVE);
  }
}

}  // namespace
