// The configuration and language tables on mutated copies of the shipped ones, through the
// parsers and lookups the game uses (tests/fuzz runs the same bodies under libFuzzer).
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "fuzz/game_inputs.h"
#include "fuzz/mutations.h"

namespace {

// The parsers fill static tables, so TearDown clears them and no rows from a mutated file are left
// for a later test.
class TableMutation : public ::testing::Test {
 protected:
  void SetUp() override {
    assets_ = glint_fuzz::BuiltAssets();
    // A fatal failure in SetUp keeps the test body from running, so no seed is read from an empty
    // path.
    ASSERT_FALSE(assets_.empty()) << "built without its asset root (GLINT_TEST_ASSET_ROOT)";
  }
  void TearDown() override {
    LevelCfgs::Reset();
    ModelCfgs::Reset();
    cfgs::LocksCfgs::Reset();
    ScaleCfgs::Reset();
    cfgs::SoundCfgs::Reset();
    qoro::lang::QoLang::Reset();
  }
  std::filesystem::path assets_;
  engine::LogCapture quiet_;
};

TEST_F(TableMutation, ConfigurationTables) {
  std::vector<glint_fuzz::ByteVector> seeds;
  for (const char* name : {"level_cfgs", "model_cfgs", "locks_cfgs", "scale_cfgs", "sound_cfgs"}) {
    seeds.push_back(glint_fuzz::ReadBytes(assets_ / "cfgs" / (std::string(name) + ".json")));
  }
  auto run = glint_fuzz::FeedMutations(seeds, 500, 21, glint_fuzz::FeedConfigTable);
  // Every unmodified seed has to be accepted. Needing both refused and accepted mutations shows
  // that the run reached the rejecting path as well as the parsers.
  EXPECT_EQ(run.seeds_accepted, seeds.size());
  EXPECT_GT(run.refused, 0);
  EXPECT_GT(run.accepted, 0) << "some mutations still read as tables and reach the parsers";
}

TEST_F(TableMutation, LanguageTable) {
  // The handwritten seed adds shapes to mutate from: two positional arguments, a field 300 wide,
  // an argument index of 5 and a row with a key but no text.
  std::vector<glint_fuzz::ByteVector> seeds = {
      glint_fuzz::ReadBytes(assets_ / "lang" / "cn.json"),
      glint_fuzz::BytesOf(R"({"list":[{"list":[{"list":["a","{0} and {1}"]},{"list":["b","{:>300}"]},)"
                          R"({"list":["c","{5}"]},{"list":["d"]}]}]})")};
  auto run = glint_fuzz::FeedMutations(seeds, 800, 22, glint_fuzz::FeedLanguageTable);
  EXPECT_EQ(run.seeds_accepted, seeds.size());
  EXPECT_GT(run.accepted, 0);
}

}  // namespace
