/*
 * Checks how the spawner builds a level from the tables, which elements it holds until the level
 * is won or restarted, and how the tools act on them. Level 1 is laid out in fixed rows and handed
 * to the guide, later levels drop a pile, and levels past the table draw their own kinds. The
 * tables are set before Open because the level is built from them. Tool tests send a notification
 * and then watch states change over frames of 0.05 s, while the bar takes part through its own
 * flights and matches.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <set>

#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "framework/notf.h"
#include "modules/fight/core/field_fixture.h"
#include "modules/fight/core/tray.h"
#include "modules/fight/fight_core_view.h"

namespace {

using glint_test::FieldTest;
using Stat = Element::Stat;

class FactoryTest : public FieldTest {
 public:
  std::vector<engine::Ref<Element>> guide;

  // Has to be called before Open, because the list is sent while the level is being built.
  void RecordGuide() {
    Game::Ins()->RegNotf(mvc::Notf::FIGHT_SHOW_GUIDE,
                         qoro::Handler([this](std::vector<engine::Ref<Element>> list) { guide = list; }));
  }
  int Count(Stat stat) const {
    int n = 0;
    for (const auto& e : fight->factory()->elements()) n += e->stat() == stat ? 1 : 0;
    return n;
  }
};

TEST_F(FactoryTest, FirstLevelStandsInRowsForTheGuide) {
  UseTables({{5, 9}});
  RecordGuide();
  Open(1);
  ASSERT_EQ(factory().GetLiveElementNums(), 6);
  // Two rows centred on the tray (the first kind nearer the eye), copies side by side.
  const modules::fight::core::Tray& tray = *fight->core()->tray();
  const glm::vec2 middle = (tray.innerMin() + tray.innerMax()) * 0.5f;
  const glm::vec3 near_left = factory().elements()[0]->transform().position();
  const glm::vec3 far_right = factory().elements()[5]->transform().position();
  // The 2D vectors hold world x and z. The step from the middle to the last element gives both
  // spacings, and the other five positions are predicted from it: index 4 is the middle copy of
  // the second row, at middle + (0, step.y).
  const glm::vec2 step(far_right.x - middle.x, far_right.z - middle.y);
  EXPECT_GT(step.x, 1.5f) << "copies apart";
  EXPECT_GT(step.y, 1.2f) << "rows apart";
  EXPECT_NEAR(near_left.x, middle.x - step.x, 1e-4f);
  EXPECT_NEAR(near_left.z, middle.y - step.y, 1e-4f);
  glm::vec2 expected[6];
  for (int i = 0; i < 6; ++i)
    expected[i] = middle + step * glm::vec2(static_cast<float>(i % 3 - 1), i < 3 ? -1 : 1);
  ASSERT_EQ(guide.size(), 6u);
  for (std::size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    Element& e = *factory().elements()[i];
    EXPECT_EQ(guide[i], &e) << "the guide gets them in creation order";
    EXPECT_EQ(e.UUID(), i < 3 ? 5 : 9);
    EXPECT_EQ(e.stat(), Stat::LIVE);
    const glm::vec3 p = e.transform().position();
    EXPECT_LT(glm::distance(glm::vec2(p.x, p.z), expected[i]), 1e-5f);
    const auto [low, high] = e.LocalBounds();
    const glm::mat4 world = e.transform().localToWorldMatrix();
    float bottom = 1e9f;
    // The element may be rotated, so its lowest point is found from the eight transformed corners
    // and not from the local low.y.
    for (int corner = 0; corner < 8; ++corner) {
      const glm::vec3 q((corner & 1) ? high.x : low.x, (corner & 2) ? high.y : low.y,
                        (corner & 4) ? high.z : low.z);
      bottom = std::min(bottom, glm::vec3(world * glm::vec4(q, 1)).y);
    }
    EXPECT_NEAR(bottom, 0.0f, 1e-4f) << "on the floor, not above it";
    // The world's up in the element's own axes. Its dot product with the size is the height the
    // element stands at.
    const glm::vec3 up = glm::inverse(e.transform().rotation()) * glm::vec3(0, 1, 0);
    const glm::vec3 size = high - low;
    // The height may be up to 1.25 times the shortest side, so nearly cubic models pass whichever
    // side they lie on.
    EXPECT_LE(std::abs(glm::dot(up, size)) * 0.8f, std::min({size.x, size.y, size.z}) + 1e-4f)
        << "lying on its broadest side, not standing on end";
    EXPECT_GT(e.transform().localScale().x, Element::SCALE.x * 1.4f) << "six elements: shown large";
    EXPECT_EQ(e.fieldScale(), e.transform().localScale());
    EXPECT_TRUE(e.GetComponent<engine::RigidBody>()->isKinematic());
    EXPECT_EQ(e.gameObject().parent(), &factory().gameObject());
  }
  const glm::vec3 first = factory().elements()[0]->transform().position();
  // The bodies are kinematic, so a second of physics must leave the rows as they are.
  Frames(20);
  EXPECT_LT(glm::distance(factory().elements()[0]->transform().position(), first), 1e-5f) << "nothing falls";
}

// Few objects in the tray are shown larger, a full pile at the normal scale; hovering grows an
// element from, and returns it to, its own scale.
TEST_F(FactoryTest, SparseLevelsShowTheirElementsLarger) {
  std::vector<int> twelve;
  for (int kind = 1; kind <= 12; ++kind) twelve.push_back(kind);
  // With three copies per entry, levels 2 to 4 hold 12, 21 and 36 elements. Level 1 isn't measured
  // here.
  UseTables({{1}, {4, 9, 4, 5}, {1, 2, 3, 4, 5, 6, 7}, twelve});
  struct Case {
    int level;
    float least, most;  // growth over Element::SCALE
  } cases[] = {{2, 1.4f, 1.46f}, {3, 1.2f, 1.4f}, {4, 1.0f, 1.0f}};
  Open(2);
  // Larger than any scale in the cases, so the first comparison passes.
  float previous = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    Play(c.level);
    ASSERT_FALSE(factory().elements().empty());
    const float scale = factory().elements().front()->transform().localScale().x;
    EXPECT_GE(scale, Element::SCALE.x * c.least - 1e-4f);
    EXPECT_LE(scale, Element::SCALE.x * c.most + 1e-4f);
    EXPECT_LT(scale, previous) << "more elements, smaller";
    previous = scale;
    for (const auto& e : factory().elements()) EXPECT_EQ(e->fieldScale(), e->transform().localScale());
  }
  Play(2);
  Element& e = *factory().elements().front();
  // Lets the pile fall and come to rest before the hover is tested.
  driver.AdvanceSeconds(3.0f);
  const glm::vec3 scale = e.fieldScale();
  e.OnPointerEnter(engine::PointerEventData{});
  driver.AdvanceSeconds(0.5f);
  // Hovering adds a fixed 0.2 to the element's own scale; it doesn't multiply it.
  EXPECT_LT(glm::distance(e.transform().localScale(), scale + glm::vec3(0.2f)), 1e-4f);
  e.OnPointerExit(engine::PointerEventData{});
  driver.AdvanceSeconds(0.5f);
  EXPECT_LT(glm::distance(e.transform().localScale(), scale), 1e-4f) << "back to its own scale, not SCALE";
}

// Each table entry is a group of its own: {4, 9, 4} gives three groups and nine elements although
// kind 4 comes twice.
TEST_F(FactoryTest, OtherLevelsDropAPile) {
  UseTables({{1}, {4, 9, 4}});
  RecordGuide();
  Open(2);
  EXPECT_TRUE(guide.empty());
  ASSERT_EQ(factory().GetLiveElementNums(), 9);
  EXPECT_EQ(factory().groupsLeft(), 3);
  for (const auto& e : factory().elements()) {
    const glm::vec3 p = e->transform().position();
    // In the spawn band, or lifted a little above it off an element placed there first.
    EXPECT_TRUE(p.x >= -2.5f && p.x <= 2.5f && p.y >= 8 && p.y <= 12 && p.z >= -3 && p.z <= 3);
    EXPECT_FALSE(e->GetComponent<engine::RigidBody>()->isKinematic());
  }
  driver.AdvanceSeconds(3.0f);
  for (const auto& e : factory().elements()) EXPECT_LT(e->transform().position().y, 2.0f) << "fallen";
}

TEST_F(FactoryTest, LastMatchAnnouncesTheClearedLevelOnce) {
  UseTables({{1}, {2}, {4, 9, 4}});
  Record(mvc::Notf::FIGHT_COLLECT_ALL);
  Open(3);
  // Kind 4 has six copies and is cleared in two rounds.
  for (int kind : {4, 4, 9}) {
    for (const auto& e : factory().elements()) {
      if (e->UUID() == kind && e->stat() == Stat::LIVE) {
        TapOn(*e);
        Frames(1);
        // The bar is empty at the start of a round, so its size reaches 3 at the third tap. Only
        // three frames pass by then, too few for a match to finish and change the list being
        // walked.
        if (bar().elements().size() % 3 == 0) break;
      }
    }
    // The last element needs 0.2 s to land and the match 0.4 s to finish, twelve frames in all.
    Frames(12);
  }
  EXPECT_EQ(factory().groupsLeft(), 0);
  EXPECT_EQ(factory().GetLiveElementNums(), 0);
  EXPECT_EQ(Sent(mvc::Notf::FIGHT_COLLECT_ALL), 1);
  EXPECT_TRUE(Cleared());
  EXPECT_TRUE(factory().gameObject().transform().childCount() == 0) << "every element destroyed";
}

TEST_F(FactoryTest, BeyondTheTableLevelsDrawDistinctKinds) {
  struct Case {
    int table_levels;
    int models;
    int level;
    std::size_t kinds;
  } cases[] = {
      {100, 120, 101, 106},  // levs + 5
      {1, 8, 10, 8},         // capped at the kinds there are
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // The table's content doesn't matter here; its length decides which levels lie beyond it, and
    // the second argument how many kinds can be drawn. Level 10 would want 15 kinds but gets the 8
    // there are.
    UseTables(std::vector<std::vector<int>>(static_cast<std::size_t>(c.table_levels), {1}), c.models);
    ASSERT_EQ(LevelCfgs::MaxLevs, c.table_levels);
    // Drawing the list needs just the tables, so a Factory without a game object will do.
    Factory probe;
    const std::vector<int> list = probe.GetList(c.level);
    EXPECT_EQ(list.size(), c.kinds);
    // A set drops duplicates, so the same size means that no kind was drawn twice.
    EXPECT_EQ(std::set<int>(list.begin(), list.end()).size(), c.kinds);
  }
  // And built: 318 elements from 106 kinds.
  UseTables(std::vector<std::vector<int>>(100, {1}), 120);
  Open(101);
  EXPECT_EQ(factory().GetLiveElementNums(), 318);
  EXPECT_EQ(factory().groupsLeft(), 106);
}

TEST_F(FactoryTest, EntryWithoutAModelIsLeftOutWithOneError) {
  UseTables({{1}, {3, 0, 5}}, 10);
  // The capture starts before Open because the error is logged while the level is built.
  engine::LogCapture log;
  Open(2);
  EXPECT_EQ(factory().GetLiveElementNums(), 6);
  EXPECT_EQ(factory().groupsLeft(), 2) << "only real groups count toward the win";
  EXPECT_EQ(log.Count(engine::LogLevel::kError), 1);
  // Entries are counted from 0 in the message, so entry 1 is the second one.
  EXPECT_EQ(log.Count(engine::LogLevel::kError, "level 2 entry 1"), 1);
}

TEST_F(FactoryTest, HintOnAnEmptyBarTapsTheFirstFieldKindAPartAtATime) {
  UseTables({{3, 6}});
  Open(1);
  RecordTaps();
  std::vector<double> flying;
  Game::Ins()->Send(mvc::Notf::FIGHT_USE_TOOL, 1);
  for (int frame = 0; frame < 12; ++frame) {
    // An element in the bar passes from FLYS to WAIT to ELIM without changing this sum, so it
    // rises only when a new one is tapped.
    const int before = Count(Stat::FLYS) + Count(Stat::WAIT) + Count(Stat::ELIM);
    Frames(1);
    if (Count(Stat::FLYS) + Count(Stat::WAIT) + Count(Stat::ELIM) > before)
      flying.push_back(engine::Time::time());
  }
  // Two taps in the same frame would make a single entry, so three entries also show that the taps
  // were spread out.
  ASSERT_EQ(flying.size(), 3u);
  EXPECT_NEAR(flying[1] - flying[0], 0.1, 1e-4);
  EXPECT_NEAR(flying[2] - flying[1], 0.1, 1e-4);
  // The third match partner can't have finished its flight and elimination in these 0.6 s, so the
  // three copies still exist.
  for (int nth = 0; nth < 3; ++nth) EXPECT_NE(Of(3, nth).stat(), Stat::LIVE);
  for (int nth = 0; nth < 3; ++nth) EXPECT_EQ(Of(6, nth).stat(), Stat::LIVE);
  EXPECT_EQ(Sent("collect"), 3);
}

TEST_F(FactoryTest, HintCompletesTheGroupInTheBar) {
  UseTables({{3, 6}});
  Open(1);
  RecordSuccesses();
  Element& field_copy = Of(3, 0);
  TapOn(Of(6, 0));
  TapOn(Of(3, 1));
  TapOn(Of(3, 2));
  Frames(4);
  EXPECT_TRUE(bar().CanCollect());
  // Two copies of kind 3 are in the bar, so the hint goes for the missing one, although kind 6 was
  // tapped first.
  Game::Ins()->Send(mvc::Notf::FIGHT_USE_TOOL, 1);
  Frames(20);
  ASSERT_EQ(successes.size(), 1u);
  EXPECT_EQ(successes[0][0], &field_copy) << "the copy in the field came and landed last";
  EXPECT_EQ(Of(6, 0).stat(), Stat::WAIT);
}

TEST_F(FactoryTest, MagnetOnAKindAlreadyInTheBarFetchesTheOtherCopies) {
  UseTables({{8}});
  Open(1);
  RecordSuccesses();
  RecordVoices();
  TapOn(Of(8, 1));
  Frames(4);
  // Two copies are left in the field. Fetching both completes the group with the one already in
  // the bar.
  Game::Ins()->Send(mvc::Notf::FIGHT_PEDDLE_Y);
  EXPECT_EQ(Sent("voice magnet"), 1);
  Frames(20);
  EXPECT_EQ(successes.size(), 1u);
  EXPECT_EQ(factory().GetLiveElementNums(), 0);
}

TEST_F(FactoryTest, AnElementCaughtOnItsWayBackStaysInTheBar) {
  UseTables({{3, 6}});
  Open(1);
  Element& a = Of(3, 0);
  TapOn(a);
  Frames(4);
  bar().OnUseBack(true);
  Frames(2);
  ASSERT_EQ(a.stat(), Stat::BACK) << "kicked, its collider not yet back";
  // A simulated tap doesn't need the collider, so it can catch an element that a finger couldn't.
  a.BeCollect();
  Frames(2);
  EXPECT_EQ(a.stat(), Stat::FLYS) << "the simulated tap caught it";
  // Half a second covers both the flight and the moment when the collider would have come back.
  // Had that timer survived, the element would be LIVE in the bar.
  Frames(10);
  EXPECT_EQ(a.stat(), Stat::WAIT) << "the cancelled collider restore does not make it LIVE in the bar";
  EXPECT_FALSE(a.GetComponent<engine::Collider>()->enabled());
}

TEST_F(FactoryTest, AHintCutShortByARestartTapsNothingOfTheNextLevel) {
  UseTables({{3, 6}});
  Open(1);
  Game::Ins()->Send(mvc::Notf::FIGHT_USE_TOOL, 1);
  Frames(1);
  Play(1);
  // The hint's remaining taps were 0.1 s apart, so half a second would have shown them.
  Frames(10);
  for (const auto& e : factory().elements()) EXPECT_EQ(e->stat(), Stat::LIVE);
  EXPECT_TRUE(bar().elements().empty());
}

TEST_F(FactoryTest, ShuffleKicksOnlyTheFieldElements) {
  UseTables({{1}, {1, 2, 3, 4}});
  Open(2);
  RecordVoices();
  // The pile is left to settle, so an upward speed afterwards can come only from the shuffle.
  driver.AdvanceSeconds(5.0f);
  Element& held = Of(2);
  TapOn(held);
  Frames(4);
  const glm::vec3 rest = held.transform().position();
  Game::Ins()->Send(mvc::Notf::FIGHT_USE_TOOL, 4);
  EXPECT_EQ(Sent("voice reorder"), 1);
  for (const auto& e : factory().elements()) {
    if (e.Get() == &held) continue;
    // Read before any frame runs: the kick acts at once and gravity hasn't slowed it yet.
    EXPECT_GT(e->GetComponent<engine::RigidBody>()->velocity().y, 1.5f) << "an upward kick of 2 to 12";
  }
  Frames(4);
  EXPECT_LT(glm::distance(held.transform().position(), rest), 1e-5f) << "the bar's element stays put";
}

TEST_F(FactoryTest, RestartDropsEverythingMidMatch) {
  UseTables({{3, 6}});
  Open(1);
  RecordSuccesses();
  Record(mvc::Notf::FIGHT_COLLECT_ALL);
  for (int nth = 0; nth < 3; ++nth) TapOn(Of(3, nth));
  TapOn(Of(6, 0));
  // The three copies land after four frames, so the restart comes two frames into their
  // elimination.
  Frames(6);
  // A copy of the list, because the spawner replaces its own when the level restarts.
  std::vector<engine::Ref<Element>> old = factory().elements();
  Play(1);
  Frames(20);
  for (const auto& e : old) EXPECT_FALSE(e);
  EXPECT_TRUE(successes.empty()) << "the interrupted match never finishes";
  EXPECT_EQ(Sent(mvc::Notf::FIGHT_COLLECT_ALL), 0);
  EXPECT_EQ(factory().GetLiveElementNums(), 6);
  EXPECT_EQ(bar().elements().size(), 0u);
  // The list of elements and the slots are checked separately, since a slot could still point to a
  // destroyed element.
  EXPECT_EQ(bar().ElementAt(0), nullptr);
}

}  // namespace
