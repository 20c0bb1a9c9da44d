#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// One level of a picture's mip chain: RGBA, 8 bits a channel, rows bottom to top as uploaded.
struct MipLevel {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;
};

// The level below `level`: half the size each way (at least 1), each pixel the mean of the
// 2x2 block above it; an odd last row or column folds into its neighbour's block.
MipLevel HalveRgba(const std::uint8_t* pixels, int width, int height);

// Every level under a `width` x `height` picture down to 1x1, largest first. Made on the CPU:
// a driver's own mipmap generation can cost a shader compile per picture on software renderers.
std::vector<MipLevel> MipChainBelow(const std::uint8_t* pixels, int width, int height);

}  // namespace engine
