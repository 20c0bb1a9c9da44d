/*
 * Copies a bottom-up RGBA picture into a top-down opaque buffer and hands that to stb_image_write,
 * so the source picture is never changed.
 */
#include "engine/platform/png_file.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace engine {

bool WritePng(const Texture& picture, const std::string& path, std::string& error) {
  std::size_t row = static_cast<std::size_t>(picture.width) * 4;
  if (picture.width <= 0 || picture.height <= 0 || picture.pixels.size() < row * picture.height) {
    error = "empty picture";
    return false;
  }
  std::vector<std::uint8_t> top_down(row * picture.height);
  for (int y = 0; y < picture.height; ++y) {
    // stb expects the top row first: with height 3, output row 0 comes from source row 2.
    std::memcpy(&top_down[row * y], &picture.pixels[row * (picture.height - 1 - y)], row);
    for (std::size_t x = 3; x < row; x += 4) top_down[row * y + x] = 255;
  }
  // Cleared first so an older failure's errno is not reported as this one's reason.
  errno = 0;
  if (stbi_write_png(path.c_str(), picture.width, picture.height, 4, top_down.data(),
                     static_cast<int>(row)) == 0) {
    error = errno != 0 ? std::strerror(errno) : "write failed";
    return false;
  }
  return true;
}

}  // namespace engine
