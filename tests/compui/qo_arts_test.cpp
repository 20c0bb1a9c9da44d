/*
 * Checks how a string becomes a centred row of sprite images under one strip object. SetStrs maps
 * the characters to sprite paths below the strip's "_path", places one item per character and
 * moves surplus items to a pool that later strings draw from. The tests read the outcome back from
 * the live item list.
 */
#include "compui/qo_arts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compui/toolkit_scene.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/image.h"

namespace {

using qoro::compui::QoArts;

// A strip centred on its pivot, as counters sit on their pills.
constexpr const char* kStrip = R"({
  "name": "strip", "rectTransform": {"sizeDelta": [300, 80]},
  "components": [{"type": "QoArts", "fields": {"_path": "module/common/texture/num_white/"}}]
})";

class ArtsTest : public ::testing::Test {
 protected:
  ArtsTest() : strip(scene.Build(kStrip, scene.Layer("mains"))->GetComponent<QoArts>()) {}

  // Lists the sprite paths in display order, with "none" for an item whose image has no sprite.
  std::vector<std::string> Sprites() const {
    std::vector<std::string> paths;
    for (const auto& item : strip->LisItem()) {
      auto* image = item->gameObject().GetComponent<engine::Image>();
      paths.push_back(image->sprite() ? image->sprite()->path : "none");
    }
    return paths;
  }
  float X(int i) const { return strip->LisItem()[static_cast<std::size_t>(i)]->localPosition().x; }
  float Y(int i) const { return strip->LisItem()[static_cast<std::size_t>(i)]->localPosition().y; }

  // Declared before strip because the constructor builds strip from it, and members are
  // initialised in declaration order.
  glint_test::ToolkitScene scene;
  QoArts* strip;
};

TEST_F(ArtsTest, ShowsEachCharacterAsItsSpriteCentredInTheStrip) {
  strip->SetStrs("12/30");
  const std::string p = "module/common/texture/num_white/";
  EXPECT_EQ(Sprites(), (std::vector<std::string>{p + "1", p + "2", p + "slash", p + "3", p + "0"}));
  // Digits 40 wide, the slash 30: 190 in all, centred on the pivot; each 60 tall.
  const float expected[] = {-95, -55, -15, 15, 55};
  // X is the left edge and starts at -190/2 = -95. It grows by the width of the character before,
  // so the slash at -15 is followed by 15, not 25. Y is the lower edge, -60/2.
  for (int i = 0; i < 5; ++i) {
    EXPECT_FLOAT_EQ(X(i), expected[i]);
    EXPECT_FLOAT_EQ(Y(i), -30);
  }
}

TEST_F(ArtsTest, ClockStarAndMultiplierCharactersExist) {
  engine::LogCapture capture;
  strip->SetStrs("5:07");
  strip->SetStrs("+12");
  strip->SetStrs("x3");
  EXPECT_EQ(capture.Count(engine::LogLevel::kError), 0);
  // Each SetStrs replaces the string before it, so the first sprite is that of "x3".
  EXPECT_EQ(Sprites().front(), "module/common/texture/num_white/x");
  EXPECT_EQ(QoArts::Conver(":"), "colon");
  EXPECT_EQ(QoArts::Conver("7"), "7");
}

TEST_F(ArtsTest, AShorterStringPoolsTheCharactersItNoLongerNeeds) {
  strip->SetStrs("12/30");
  std::vector<engine::GameObject*> shown;
  for (const auto& item : strip->LisItem()) shown.push_back(&item->gameObject());
  strip->SetStrs("7");
  ASSERT_EQ(strip->LisItem().size(), 1u);
  // Five items shrink to one, leaving four in the pool. The last is switched off but not
  // destroyed, and the remaining 40-wide digit is centred again at -20.
  EXPECT_EQ(strip->poolCount(), 4);
  EXPECT_FALSE(shown[4]->activeSelf());
  EXPECT_FLOAT_EQ(X(0), -20);
  // Growing again reuses them: no new objects under the strip.
  strip->SetStrs("1000");
  // Pooled items stay children of the strip: four shown plus one in the pool.
  EXPECT_EQ(strip->gameObject().childCount(), 5);
  EXPECT_EQ(strip->poolCount(), 1);
}

TEST_F(ArtsTest, AMissingCharacterIsLoggedAndShowsNothing) {
  engine::LogCapture capture;
  strip->SetStrs("1?");
  EXPECT_TRUE(capture.Contains("num_white/?"));
  // The unknown character keeps its item, just without a sprite.
  EXPECT_EQ(Sprites().back(), "none");
}

}  // namespace
