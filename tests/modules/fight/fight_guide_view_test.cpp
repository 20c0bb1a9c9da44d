/*
 * Plays the first levels' guide in the tool bar fixture's scene and checks which taps it lets
 * through. The view is looked up under the "guide" layer, its hole is compared with the screen
 * point of the element it points at, and the count in the bar tells whether a tap got past the
 * masks. The guide measures in design units on a screen 750 wide, so comparisons in pixels go
 * through Scale(). A level has to be started before the guide is looked up.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "config/lang/qo_lang.h"
#include "engine/core/rect_transform.h"
#include "engine/core/screen.h"
#include "engine/ui/text.h"
#include "modules/fight/tool_bar_fixture.h"

namespace glint_test {
namespace {

using modules::fight::FightGuideView;

class GuideTest : public ToolBarTest {
 protected:
  FightGuideView* Guide() const {
    // Null stands for a missing layer as well as a layer without the view, so a test can ask
    // whether the guide is gone.
    engine::GameObject* layer = scene.Layer("guide");
    return layer != nullptr ? layer->GetComponentInChildren<FightGuideView>() : nullptr;
  }
  // A mask's rectangle in screen pixels: left, bottom, right, top.
  glm::vec4 Box(const char* name) const {
    // Corners 0 and 2 are the bottom left and top right ones. The guide must be up, as nothing
    // here checks for null.
    auto corners = Guide()->gameObject().FindChild(name)->rectTransform()->GetWorldCorners();
    return {corners[0].x, corners[0].y, corners[2].x, corners[2].y};
  }
  // Pixels per design unit.
  static float Scale() { return static_cast<float>(engine::Screen::width()) / 750.0f; }
};

TEST_F(GuideTest, OnLevelOneOnlyTheHighlightedElementCanBeTappedUntilTheFirstMatch) {
  Start(1);
  FightGuideView* guide = Guide();
  ASSERT_NE(guide, nullptr);
  // A copy, so the indices still name the same elements after taps have changed the field.
  const std::vector<engine::Ref<Element>> elements = fight->factory()->elements();
  ASSERT_GE(elements.size(), 6u);
  EXPECT_EQ(guide->step(), 0);
  const glm::vec2 hole = ScreenOf(*elements[0]);
  EXPECT_NEAR(guide->hole().x * Scale(), hole.x, 1);
  EXPECT_NEAR(guide->hole().y * Scale(), hole.y, 1);
  // The hand has words: a line inside the screen that says what to do.
  engine::GameObject* tip = guide->gameObject().Find("imgH/txtTip");
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(tip->FindChild("txt")->GetComponent<engine::Text>()->text(),
            qoro::lang::QoLang::Get("GuideTapThree"));
  const auto corners = tip->rectTransform()->GetWorldCorners();
  EXPECT_GE(corners[0].x, 0);
  EXPECT_LE(corners[2].x, engine::Screen::width());
  EXPECT_LE(corners[2].y, engine::Screen::height());

  // An element well outside the hole: the mask takes the tap.
  Element* outside = nullptr;
  for (const auto& element : elements) {
    const glm::vec2 at = ScreenOf(*element);
    // The hole reaches 80 units from its centre, so 100 leaves a margin of 20.
    if (std::abs(at.x - hole.x) > 100 * Scale() || std::abs(at.y - hole.y) > 100 * Scale())
      outside = element.Get();
  }
  ASSERT_NE(outside, nullptr);
  TapElement(*outside);
  EXPECT_EQ(InBar(), 0);
  EXPECT_EQ(guide->step(), 0);

  for (int step = 0; step < 3; ++step) {
    SCOPED_TRACE(step);
    ASSERT_EQ(Guide(), guide);
    TapElement(*elements[step]);
    EXPECT_EQ(InBar(), step + 1);
    if (step < 2) {
      EXPECT_EQ(guide->step(), step + 1);
      const glm::vec2 next = ScreenOf(*elements[step + 1]);
      EXPECT_NEAR(guide->hole().x * Scale(), next.x, 1);
    }
  }
  scene.driver.Advance(2);
  EXPECT_EQ(Guide(), nullptr) << "the third tap ends the guide";
  // Time for the matched three to leave the bar, so the next tap counts as 1 and not 4.
  Seconds(1.5f);
  TapElement(*outside);
  EXPECT_EQ(InBar(), 1) << "taps reach the whole field again";
}

TEST_F(GuideTest, MasksLeaveA160UnitHoleRoundTheTarget) {
  Start(1);
  ASSERT_NE(Guide(), nullptr);
  // Half of 160 is 80, so the hole runs from 295 to 455 across and from 520 to 680 up.
  Guide()->Place(375, 600);
  const float s = Scale();
  const float H = static_cast<float>(engine::Screen::height());
  const glm::vec4 top = Box("imgT"), bottom = Box("imgB"), left = Box("imgL"), right = Box("imgR");
  EXPECT_NEAR(top.y, 680 * s, 1);
  EXPECT_NEAR(top.w, H, 1);
  EXPECT_NEAR(bottom.y, 0, 1);
  EXPECT_NEAR(bottom.w, 520 * s, 1);
  for (const glm::vec4& side : {left, right}) {
    EXPECT_NEAR(side.y, 520 * s, 1);
    EXPECT_NEAR(side.w, 680 * s, 1);
  }
  EXPECT_NEAR(left.x, 0, 1);
  EXPECT_NEAR(left.z, 295 * s, 1);
  EXPECT_NEAR(right.x, 455 * s, 1);
  EXPECT_NEAR(right.z, 750 * s, 1);

  // A target by the edge leaves that mask empty, never turned inside out.
  Guide()->Place(30, 600);
  // The hole's left edge would be at 30 - 80 = -50, so the mask's width has to stop at 0.
  EXPECT_NEAR(Box("imgL").z - Box("imgL").x, 0, 1);
}

TEST_F(GuideTest, LaterLevelsHaveNoGuide) {
  Start(2);
  scene.driver.Advance(2);
  EXPECT_EQ(Guide(), nullptr);
  TapElement(*Live().front());
  EXPECT_EQ(InBar(), 1);
}

}  // namespace
}  // namespace glint_test
