/*
 * Caches drawn lines by font, size and text; Line stamps an entry with the current frame, and
 * EndFrame, called once a frame, drops stale ones.
 */
#include "engine/platform/text_rasterizer.h"

#include <iterator>

namespace engine {

TextRasterizer::TextRasterizer(std::shared_ptr<FontLibrary> fonts) : fonts_(std::move(fonts)) {}

const std::shared_ptr<Texture>& TextRasterizer::Line(const std::string& font, int pixels, const std::string& text) {
  std::string key = font + '\x1f' + std::to_string(pixels) + '\x1f' + text;
  auto it = cache_.find(key);
  if (it == cache_.end()) {
    it = cache_.emplace(std::move(key), Entry{fonts_->DrawLine(font, pixels, text), 0}).first;
    ++drawn_this_frame_;
  }
  it->second.last_used = frame_;
  return it->second.texture;
}

void TextRasterizer::EndFrame() {
  for (auto it = cache_.begin(); it != cache_.end();) {
    // A line last used in frame 1 survives the EndFrame of frame 61 and goes at frame 62.
    it = frame_ - it->second.last_used > kKeepFrames ? cache_.erase(it) : std::next(it);
  }
  ++frame_;
  drawn_this_frame_ = 0;
}

}  // namespace engine
