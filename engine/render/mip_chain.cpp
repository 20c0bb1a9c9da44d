#include "engine/render/mip_chain.h"

#include <algorithm>

namespace engine {

MipLevel HalveRgba(const std::uint8_t* pixels, int width, int height) {
  MipLevel half;
  half.width = std::max(width / 2, 1);
  half.height = std::max(height / 2, 1);
  half.pixels.resize(static_cast<std::size_t>(half.width) * half.height * 4);
  for (int y = 0; y < half.height; ++y) {
    // Source rows and columns of this block; the last block takes an odd leftover too.
    const int y0 = std::min(y * 2, height - 1);
    const int y1 = y == half.height - 1 ? height - 1 : std::min(y0 + 1, height - 1);
    for (int x = 0; x < half.width; ++x) {
      const int x0 = std::min(x * 2, width - 1);
      const int x1 = x == half.width - 1 ? width - 1 : std::min(x0 + 1, width - 1);
      for (int c = 0; c < 4; ++c) {
        unsigned sum = 0;
        unsigned count = 0;
        for (int sy = y0; sy <= y1; ++sy) {
          for (int sx = x0; sx <= x1; ++sx) {
            sum += pixels[(static_cast<std::size_t>(sy) * width + sx) * 4 + c];
            ++count;
          }
        }
        half.pixels[(static_cast<std::size_t>(y) * half.width + x) * 4 + c] =
            static_cast<std::uint8_t>((sum + count / 2) / count);
      }
    }
  }
  return half;
}

std::vector<MipLevel> MipChainBelow(const std::uint8_t* pixels, int width, int height) {
  std::vector<MipLevel> chain;
  chain.reserve(32);  // more levels than any picture has: each level reads the one before it
  while (width > 1 || height > 1) {
    chain.push_back(HalveRgba(pixels, width, height));
    pixels = chain.back().pixels.data();
    width = chain.back().width;
    height = chain.back().height;
  }
  return chain;
}

}  // namespace engine
