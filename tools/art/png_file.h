#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tools::art {

struct PngImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // rows top-down
};

// Writes RGBA8 rows top-down; false when the file cannot be written.
bool WritePng(const std::string& file, int width, int height, const std::vector<std::uint8_t>& rgba);
// Empty (width 0) when the file is missing or not a PNG.
PngImage ReadPng(const std::string& file);

}  // namespace tools::art
