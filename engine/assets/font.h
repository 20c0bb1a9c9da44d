#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A font file found by resource path ("font/main"). The text back-end opens it from `bytes`
// (or `file`) and may keep its own object in `backend`.
struct Font {
  std::string path;
  std::string file;  // where it was read from
  std::vector<std::uint8_t> bytes;
  std::shared_ptr<void> backend;
};

}  // namespace engine
