/*
 * Plays sprite animations in fixed time steps and reads which frame is on show by the path of its
 * sprite. SetUp adds a looping skin and one that plays once; the first one added becomes current
 * and shows its first frame without a SetSkin call.
 */
#include "engine/ui/skin_animation.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "support/ui_fixture.h"

namespace {

using engine::SkinAnimation;
using glint_test::UiFixture;

struct SkinAnimationTest : ::testing::Test {
  UiFixture f;
  SkinAnimation* chest = nullptr;

  void SetUp() override {
    chest = f.Node("chest", {0, 0}, {100, 100})->AddComponent<SkinAnimation>();
    chest->AddSkin({"defaultf", {Sprite("f0"), Sprite("f1"), Sprite("f2")}, 0.1f, true});
    chest->AddSkin({"defaultg", {Sprite("g0"), Sprite("g1")}, 0.25f, false});
  }

  static std::shared_ptr<engine::Sprite> Sprite(const std::string& path) {
    return UiFixture::MakeSprite(8, 8, {}, path);
  }
  // Gives "" when no sprite is set.
  std::string Shown() const { return chest->sprite() ? chest->sprite()->path : ""; }
};

TEST_F(SkinAnimationTest, LoopsTheFramesOfTheSkin) {
  EXPECT_EQ(chest->skin(), "defaultf");
  EXPECT_EQ(Shown(), "f0");
  std::vector<std::string> shown;
  for (int i = 0; i < 8; ++i) {
    // The frame is the elapsed time divided by 0.1, rounded down, modulo 3. At 0.28 s that is
    // still f2, and at 0.35 s it wraps to f0.
    f.driver.Advance(1, 0.07f);
    shown.push_back(Shown());
  }
  // 0.07, 0.14, 0.21, ... 0.56 s at 0.1 s a frame over three frames.
  EXPECT_EQ(shown, (std::vector<std::string>{"f0", "f1", "f2", "f2", "f0", "f1", "f1", "f2"}));
  EXPECT_TRUE(chest->playing());
}

TEST_F(SkinAnimationTest, ASkinThatDoesNotLoopStopsOnItsLastFrame) {
  ASSERT_TRUE(chest->SetSkin("defaultg"));
  EXPECT_EQ(Shown(), "g0");
  // Ten steps make 0.5 s, which is the full length of two frames at 0.25 s.
  f.driver.Advance(10, 0.05f);
  EXPECT_EQ(Shown(), "g1");
  EXPECT_FALSE(chest->playing());
}

TEST_F(SkinAnimationTest, AnUnknownSkinIsLoggedAndChangesNothing) {
  engine::LogCapture log;
  EXPECT_FALSE(chest->SetSkin("missing"));
  EXPECT_EQ(chest->skin(), "defaultf");
  EXPECT_EQ(log.Count(engine::LogLevel::kError, "missing"), 1);
}

TEST_F(SkinAnimationTest, HideAndShowRestartFromTheFirstFrame) {
  // 0.15 s is inside the second frame, so the f0 seen after Show proves a restart and not a
  // resume.
  f.driver.Advance(3, 0.05f);
  EXPECT_EQ(Shown(), "f1");
  chest->Hide();
  EXPECT_FALSE(chest->visible());
  EXPECT_TRUE(f.ui.BuildRenderList().items.empty());
  chest->Show();
  EXPECT_TRUE(chest->visible());
  EXPECT_EQ(Shown(), "f0");
  EXPECT_EQ(f.ui.BuildRenderList().items.size(), 1u);
}

}  // namespace
