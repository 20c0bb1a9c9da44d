// The engine's file readers on mutated copies of the game's own files (the libFuzzer targets
// under tests/fuzz run the same bodies for longer where clang is at hand).
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "fuzz/engine_inputs.h"
#include "fuzz/mutations.h"
#include "support/ogg_tone.h"

namespace {

using glint_fuzz::ByteVector;

// Every real file reads; the mutations reach the refusals too (or they test nothing).
void ExpectRun(const glint_fuzz::MutationRun& run, std::size_t seeds) {
  EXPECT_EQ(run.seeds_accepted, seeds) << "the unmutated files read";
  EXPECT_GT(run.refused, 0) << "no mutation was refused";
}

class FileReaderMutation : public ::testing::Test {
 protected:
  void SetUp() override {
    assets_ = glint_fuzz::BuiltAssets();
    ASSERT_FALSE(assets_.empty()) << "built without its asset root (GLINT_TEST_ASSET_ROOT)";
  }
  std::filesystem::path assets_;
  engine::LogCapture quiet_;
};

TEST_F(FileReaderMutation, Pictures) {
  auto seeds = glint_fuzz::SmallestFiles(assets_, ".png", 4);
  ASSERT_FALSE(seeds.empty());
  ExpectRun(glint_fuzz::FeedMutations(seeds, 800, 11, glint_fuzz::FeedPng), seeds.size());
}

TEST_F(FileReaderMutation, Sounds) {
  auto wavs = glint_fuzz::SmallestFiles(assets_, ".wav", 3);
  ASSERT_FALSE(wavs.empty());
  ExpectRun(glint_fuzz::FeedMutations(wavs, 800, 12, glint_fuzz::FeedWav), wavs.size());
  std::vector<ByteVector> oggs = {glint_test::MakeOggTone(1, 8000, 400),
                                  glint_test::MakeOggTone(2, 22050, 300)};
  ExpectRun(glint_fuzz::FeedMutations(oggs, 400, 13, glint_fuzz::FeedOgg), oggs.size());
}

TEST_F(FileReaderMutation, SpriteSidecars) {
  auto seeds = glint_fuzz::SmallestFiles(assets_, ".sprite.json", 8);
  ASSERT_FALSE(seeds.empty());
  seeds.push_back(
      glint_fuzz::BytesOf(R"({"rect": [0, 0, 64, 32], "border": [8, 8, 8, 8], "pivot": [0.5, 0]})"));
  ExpectRun(glint_fuzz::FeedMutations(seeds, 3000, 14, glint_fuzz::FeedSpriteSidecar), seeds.size());
}

TEST_F(FileReaderMutation, Tables) {
  auto seeds = glint_fuzz::SmallestFiles(assets_ / "cfgs", ".json", 3);
  ASSERT_FALSE(seeds.empty());
  ExpectRun(glint_fuzz::FeedMutations(seeds, 600, 15, glint_fuzz::FeedTableAsset), seeds.size());
}

}  // namespace
