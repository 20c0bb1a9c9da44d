#pragma once

#include <stb/stb_image_write.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/runtime.h"

namespace glint_test {

// A throw-away asset root under the system temp folder, with helpers that write the files a
// test needs. Options() points a runtime at it.
class AssetRoot {
 public:
  AssetRoot() {
    static std::atomic<int> counter{0};
    dir_ = std::filesystem::temp_directory_path() /
           ("glint_assets_" + std::to_string(::getpid()) + "_" + std::to_string(counter++)) / "root";
    std::filesystem::create_directories(dir_);
  }
  ~AssetRoot() {
    std::error_code ec;
    std::filesystem::remove_all(dir_.parent_path(), ec);
  }
  AssetRoot(const AssetRoot&) = delete;
  AssetRoot& operator=(const AssetRoot&) = delete;

  const std::filesystem::path& dir() const { return dir_; }
  engine::RuntimeOptions Options() const {
    engine::RuntimeOptions options;
    options.assets_dir = dir_.string();
    return options;
  }

  // Writes `relative` (with its extension) under the root, making folders as needed.
  void Write(const std::string& relative, const std::string& text) const {
    WriteBytes(relative, std::vector<std::uint8_t>(text.begin(), text.end()));
  }
  void WriteBytes(const std::string& relative, const std::vector<std::uint8_t>& bytes) const {
    std::filesystem::path file = dir_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // A PNG of the given size: the top row red, every other row blue, all opaque.
  void WritePng(const std::string& relative, int width, int height) const {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height * 4));
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        std::uint8_t* p = &pixels[static_cast<std::size_t>((y * width + x) * 4)];
        p[0] = y == 0 ? 255 : 0;
        p[1] = 0;
        p[2] = y == 0 ? 0 : 255;
        p[3] = 255;
      }
    }
    std::filesystem::path file = dir_ / relative;
    std::filesystem::create_directories(file.parent_path());
    stbi_write_png(file.c_str(), width, height, 4, pixels.data(), width * 4);
  }

 private:
  std::filesystem::path dir_;
};

// A RIFF WAVE file: `format` 1 (PCM) or 3 (float), `bits` per sample, raw sample bytes.
inline std::vector<std::uint8_t> MakeWav(int format, int channels, int rate, int bits,
                                         const std::vector<std::uint8_t>& data) {
  std::vector<std::uint8_t> out;
  auto text = [&out](const char* s) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(s[i]));
  };
  auto u32 = [&out](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  auto u16 = [&out](std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  const std::uint32_t block = static_cast<std::uint32_t>(channels * bits / 8);
  text("RIFF");
  u32(static_cast<std::uint32_t>(4 + 8 + 16 + 8 + data.size()));
  text("WAVE");
  text("fmt ");
  u32(16);
  u16(static_cast<std::uint32_t>(format));
  u16(static_cast<std::uint32_t>(channels));
  u32(static_cast<std::uint32_t>(rate));
  u32(static_cast<std::uint32_t>(rate) * block);
  u16(block);
  u16(static_cast<std::uint32_t>(bits));
  text("data");
  u32(static_cast<std::uint32_t>(data.size()));
  for (std::uint8_t byte : data) out.push_back(byte);
  return out;
}

}  // namespace glint_test
