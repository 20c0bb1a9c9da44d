#include "tools/art/png_file.h"

#include <zlib.h>

#include <cstdlib>

namespace {

// stb's own deflate makes files about two thirds larger than zlib's at its best; the pictures
// are what a player downloads first in a browser.
unsigned char* ZlibCompress(unsigned char* data, int length, int* out_length, int /*quality*/) {
  uLongf size = compressBound(static_cast<uLong>(length));
  auto* out = static_cast<unsigned char*>(std::malloc(size));
  if (out == nullptr || compress2(out, &size, data, static_cast<uLong>(length), Z_BEST_COMPRESSION) != Z_OK) {
    std::free(out);
    return nullptr;
  }
  *out_length = static_cast<int>(size);
  return out;
}

}  // namespace

#define STBIW_ZLIB_COMPRESS ZlibCompress
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace tools::art {

bool WritePng(const std::string& file, int width, int height, const std::vector<std::uint8_t>& rgba) {
  // Set once, before any thread writes: Paeth on every row is as small as trying all five filters.
  static const bool configured = [] {
    stbi_write_force_png_filter = 4;
    return true;
  }();
  (void)configured;
  return stbi_write_png(file.c_str(), width, height, 4, rgba.data(), width * 4) != 0;
}

PngImage ReadPng(const std::string& file) {
  PngImage image;
  int channels = 0;
  unsigned char* data = stbi_load(file.c_str(), &image.width, &image.height, &channels, 4);
  if (!data) return {};
  image.rgba.assign(data, data + static_cast<std::size_t>(image.width) * image.height * 4);
  stbi_image_free(data);
  return image;
}

}  // namespace tools::art
