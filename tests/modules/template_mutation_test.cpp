// Object templates on mutated copies of the game's own, parsed and built with every component
// type of the game (tests/fuzz runs the same body under libFuzzer).
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "fuzz/game_inputs.h"
#include "fuzz/mutations.h"

namespace {

TEST(TemplateMutation, GameTemplatesBuildOrAreRefused) {
  const std::filesystem::path assets = glint_fuzz::BuiltAssets();
  ASSERT_FALSE(assets.empty()) << "built without its asset root (GLINT_TEST_ASSET_ROOT)";
  auto seeds = glint_fuzz::SmallestFiles(assets / "module", ".json", 8, ".sprite.json");
  auto elements = glint_fuzz::SmallestFiles(assets / "element", ".json", 2);
  seeds.insert(seeds.end(), elements.begin(), elements.end());
  ASSERT_GE(seeds.size(), 3u);
  engine::RuntimeOptions options;
  options.assets_dir = assets.string();
  engine::HeadlessDriver driver(options);
  engine::LogCapture quiet;
  auto feed = [&](glint_fuzz::Bytes bytes) { return glint_fuzz::FeedTemplate(driver, bytes); };
  auto run = glint_fuzz::FeedMutations(seeds, 600, 31, feed);
  EXPECT_EQ(run.seeds_accepted, seeds.size());
  EXPECT_GT(run.refused, 0);
  EXPECT_GT(run.accepted, 0);
}

}  // namespace
