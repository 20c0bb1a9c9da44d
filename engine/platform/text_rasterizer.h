#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/assets/texture.h"
#include "engine/platform/font_library.h"

namespace engine {

// Lines of text drawn into textures by the font library: white glyphs whose alpha is their
// coverage, so a draw only tints and places them. A line is drawn once and kept until it
// has gone unused for kKeepFrames frames, so a label that does not change costs nothing.
class TextRasterizer {
 public:
  static constexpr int kKeepFrames = 60;

  explicit TextRasterizer(std::shared_ptr<FontLibrary> fonts);

  // nullptr for a line with nothing to draw or a font that does not open.
  const std::shared_ptr<Texture>& Line(const std::string& font, int pixels, const std::string& text);

  // Forgets what the frames since the last call did not use.
  void EndFrame();
  int drawnThisFrame() const { return drawn_this_frame_; }
  std::size_t cachedCount() const { return cache_.size(); }
  FontLibrary& fonts() { return *fonts_; }

 private:
  struct Entry {
    std::shared_ptr<Texture> texture;
    std::uint64_t last_used = 0;
  };

  std::shared_ptr<FontLibrary> fonts_;
  std::unordered_map<std::string, Entry> cache_;
  std::uint64_t frame_ = 1;
  int drawn_this_frame_ = 0;
};

}  // namespace engine
