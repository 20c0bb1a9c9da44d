#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// An RGBA8 picture in memory, rows bottom-up. A renderer back-end may attach its own GPU
// object through `gpu` and must recreate it when `version` changes.
struct Texture {
  std::string path;
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 4
  std::uint64_t version = 1;
  std::shared_ptr<void> gpu;
};

}  // namespace engine
