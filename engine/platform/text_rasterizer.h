#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/assets/texture.h"
#include "engine/platform/font_library.h"
#include "engine/render/text_style.h"

namespace engine {

// Text runs set into textures with real fonts: white glyphs whose alpha is their coverage,
// lines aligned inside the picture, so a draw only tints and places it. A run is laid out
// and drawn once and kept until it has gone unused for a few frames.
class TextRasterizer {
 public:
  struct Raster {
    std::shared_ptr<Texture> texture;  // nullptr for text with nothing to draw
    glm::vec2 size{0.0f};              // of the set lines, pixels
  };

  explicit TextRasterizer(std::string asset_root);

  // `max_width` is where lines break when the style wraps.
  const Raster& Get(const std::string& text, const TextStyle& style, float max_width);
  // The size the text takes, from the font's metrics, without drawing it.
  glm::vec2 Measure(const std::string& text, const TextStyle& style, float max_width);

  // Forgets what the frames since the last call did not use.
  void EndFrame();
  int drawnThisFrame() const { return drawn_this_frame_; }
  std::size_t cachedCount() const { return cache_.size(); }
  FontLibrary& fonts() { return fonts_; }

  static constexpr int kKeepFrames = 60;

 private:
  struct Entry {
    Raster raster;
    std::uint64_t last_used = 0;
  };
  static std::string Key(const std::string& text, const TextStyle& style, float max_width);
  Raster Draw(const std::string& text, const TextStyle& style, float max_width);

  FontLibrary fonts_;
  std::unordered_map<std::string, Entry> cache_;
  std::unordered_map<std::string, glm::vec2> measures_;
  std::uint64_t frame_ = 1;
  int drawn_this_frame_ = 0;
};

}  // namespace engine
