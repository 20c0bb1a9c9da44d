/*
 * Builds a canvas for several screen sizes and checks that the design width stays 750 units while
 * the height follows the screen's proportions. World corners are in screen pixels, so comparing
 * them with canvas units multiplied by the scale factor ties the two systems together. The later
 * tests cover a resize while running and a canvas put on an object that lacks a RectTransform.
 */
#include "engine/ui/canvas.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "support/ui_fixture.h"

namespace {

using glint_test::UiFixture;

TEST(CanvasTest, DesignSizeAndUnitsFollowTheScreen) {
  struct Case {
    int width, height;
    float design_height, scale;
  };
  // Scale is screen width / 750, as in 1080 / 750 = 1.44, and design height is screen height /
  // scale, as in 2340 / 1.44 = 1625.
  const Case cases[] = {
      {450, 800, 750.0f * 800 / 450, 0.6f},
      {1080, 1920, 750.0f * 1920 / 1080, 1.44f},
      {1080, 2340, 1625.0f, 1.44f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    UiFixture f(c.width, c.height);
    EXPECT_FLOAT_EQ(f.canvas->designSize().x, 750.0f);
    EXPECT_NEAR(f.canvas->designSize().y, c.design_height, 1e-3f);
    EXPECT_FLOAT_EQ(f.canvas->scaleFactor(), c.scale);
    EXPECT_EQ(f.canvas->rectTransform().sizeDelta(), f.canvas->designSize());

    // The root's rect covers the screen exactly.
    auto corners = f.canvas->rectTransform().GetWorldCorners();
    EXPECT_NEAR(corners[0].x, 0.0f, 1e-3f);
    EXPECT_NEAR(corners[0].y, 0.0f, 1e-3f);
    EXPECT_NEAR(corners[2].x, static_cast<float>(c.width), 1e-2f);
    EXPECT_NEAR(corners[2].y, static_cast<float>(c.height), 1e-2f);

    // Pixels and canvas units convert both ways.
    glm::vec2 centre = f.canvas->ScreenToCanvasPoint({c.width / 2.0f, c.height / 2.0f});
    EXPECT_NEAR(centre.x, 375.0f, 1e-3f);
    EXPECT_NEAR(centre.y, c.design_height / 2, 1e-3f);
    glm::vec2 back = f.canvas->CanvasToScreenPoint({100, 250});
    EXPECT_NEAR(back.x, 100 * c.scale, 1e-3f);
    EXPECT_NEAR(back.y, 250 * c.scale, 1e-3f);

    // A 100-unit box stuck to the top-right corner lands in the screen's top-right corner.
    engine::GameObject* box = f.root->CreateChild("box", true);
    engine::RectTransform* rt = box->rectTransform();
    rt->SetAnchorMin({1, 1});
    rt->SetAnchorMax({1, 1});
    rt->SetPivot({1, 1});
    rt->SetSizeDelta({100, 100});
    auto box_corners = rt->GetWorldCorners();
    EXPECT_NEAR(box_corners[2].x, static_cast<float>(c.width), 1e-2f);
    EXPECT_NEAR(box_corners[2].y, static_cast<float>(c.height), 1e-2f);
    EXPECT_NEAR(box_corners[2].x - box_corners[0].x, 100 * c.scale, 1e-2f);
  }
}

TEST(CanvasTest, FollowsAScreenResize) {
  UiFixture f(450, 800);
  engine::GameObject* stretched = f.root->CreateChild("layer", true);
  engine::RectTransform* rt = stretched->rectTransform();
  rt->SetAnchorMin({0, 0});
  rt->SetAnchorMax({1, 1});
  // With the anchors at opposite corners the size delta is added to the parent's size, so zero
  // means an exact fit.
  rt->SetSizeDelta({0, 0});

  engine::Screen::Set(1080, 2340);
  // The new size is checked after one frame; the stretched child follows the canvas without being
  // touched itself.
  f.driver.Advance(1);
  EXPECT_NEAR(f.canvas->designSize().y, 1625.0f, 1e-3f);
  EXPECT_FLOAT_EQ(f.canvas->scaleFactor(), 1.44f);
  auto corners = rt->GetWorldCorners();
  EXPECT_NEAR(corners[2].x, 1080.0f, 1e-2f);
  EXPECT_NEAR(corners[2].y, 2340.0f, 1e-2f);
}

TEST(CanvasTest, AnObjectWithoutRectTransformIsReported) {
  // Must exist before the canvas is added, or the message would be logged before anything captures
  // it.
  engine::LogCapture log;
  engine::HeadlessDriver driver;
  driver.scene().CreateObject("plain")->AddComponent<engine::Canvas>();
  EXPECT_EQ(log.Count(engine::LogLevel::kError, "'plain'"), 1);
}

}  // namespace
