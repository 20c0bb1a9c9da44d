/*
 * Halves small grey RGBA pictures and compares the results with block means worked out by hand,
 * then runs the whole chain on a flat picture to check its level sizes. The helper builds both the
 * input and the expected pixels, so the two share one layout.
 */
#include "engine/render/mip_chain.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

std::vector<std::uint8_t> Grey(std::initializer_list<int> values) {
  std::vector<std::uint8_t> pixels;
  for (int v : values) pixels.insert(pixels.end(), {std::uint8_t(v), std::uint8_t(v), std::uint8_t(v), 255});
  return pixels;
}

TEST(MipChain, EachPixelIsTheRoundedMeanOfItsBlock) {
  // 4x2: two blocks, one of 0/10/20/31 (mean 15.25) and one of 100/100/200/201 (mean 150.25).
  std::vector<std::uint8_t> pixels = Grey({0, 10, 100, 100, 20, 31, 200, 201});
  MipLevel half = HalveRgba(pixels.data(), 4, 2);
  ASSERT_EQ(half.width, 2);
  ASSERT_EQ(half.height, 1);
  EXPECT_EQ(half.pixels, Grey({15, 150}));
}

TEST(MipChain, OddEdgesFoldIntoTheLastBlock) {
  // 3x1: the third column joins the second block instead of being dropped.
  std::vector<std::uint8_t> pixels = Grey({0, 90, 210});
  MipLevel half = HalveRgba(pixels.data(), 3, 1);
  ASSERT_EQ(half.width, 1);
  ASSERT_EQ(half.height, 1);
  EXPECT_EQ(half.pixels, Grey({100}));
}

TEST(MipChain, RunsDownToOnePixelWithTheSizesGlExpects) {
  // A flat picture stays flat under averaging, so the levels can be checked for 77 without knowing
  // which pixels formed a block.
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(5) * 12 * 4, 77);
  std::vector<MipLevel> chain = MipChainBelow(pixels.data(), 5, 12);
  std::vector<std::pair<int, int>> sizes;
  for (const MipLevel& level : chain) {
    sizes.emplace_back(level.width, level.height);
    EXPECT_EQ(level.pixels, std::vector<std::uint8_t>(level.pixels.size(), 77))
        << level.width << "x" << level.height;
  }
  // 5x12 itself is not in the chain: 5 / 2 rounds down to 2, and a side that has reached 1 stays
  // there while 3 halves to 1.
  EXPECT_EQ(sizes, (std::vector<std::pair<int, int>>{{2, 6}, {1, 3}, {1, 1}}));
  EXPECT_TRUE(MipChainBelow(pixels.data(), 1, 1).empty());
}

}  // namespace
}  // namespace engine
