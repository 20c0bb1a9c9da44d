/*
 * Checks that the saved calm setting stills the match effect's flash and the turning of elements
 * in the bar, and that both appear without it. Each case saves the setting, starts a level,
 * measures a waiting element's rotation and then makes a match.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/game_object.h"
#include "gamedata/db_sets.h"
#include "modules/fight/core/element.h"
#include "modules/fight/hud_fixture.h"

namespace {

using glint_test::HudTest;

constexpr int kLevel180 = 2;  // three kinds

struct MotionCase {
  bool calm;
  bool flash;  // the match effect's flash shows
  bool spins;  // what waits in the bar turns
};

class ReducedMotionTest : public HudTest, public ::testing::WithParamInterface<MotionCase> {
 public:
  // The setting goes into the saved data before the test body calls Start.
  ReducedMotionTest() { saved = {{gamedata::DBSets::_saveKeys_SetCalm, GetParam().calm ? 1 : 0}}; }
};

TEST_P(ReducedMotionTest, NoFlashAndNothingTurningInTheBar) {
  Start(kLevel180);
  Seconds(1);
  Element* waiting = nullptr;
  for (const auto& element : fight->factory()->elements()) {
    if (element && element->stat() == Element::Stat::LIVE) {
      waiting = element.Get();
      break;
    }
  }
  ASSERT_NE(waiting, nullptr);
  waiting->OnPointerClick(engine::PointerEventData{});
  Seconds(0.5f);  // landed
  const glm::quat before = waiting->transform().rotation();
  Seconds(0.5f);
  // Angle in radians between the two rotations, half a second apart; an element at rest gives
  // about 0, under the 0.01 limit.
  const float turned = glm::angle(glm::inverse(before) * waiting->transform().rotation());
  EXPECT_EQ(turned > 0.01f, GetParam().spins) << "turned " << turned;

  // Matches a kind other than the waiting element's whenever the level has a second one.
  Match(Kinds().at(0) == waiting->UUID() && Kinds().size() > 1 ? Kinds().at(1) : Kinds().at(0));
  engine::GameObject* flash = hud->gameObject().Find("elim_effc/flash");
  ASSERT_NE(flash, nullptr) << "the match effect is on the HUD";
  EXPECT_EQ(flash->activeSelf(), GetParam().flash);
}

INSTANTIATE_TEST_SUITE_P(Motion, ReducedMotionTest,
                         ::testing::Values(MotionCase{false, true, true}, MotionCase{true, false, false}));

}  // namespace
