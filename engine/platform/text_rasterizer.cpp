#include "engine/platform/text_rasterizer.h"

#include <cmath>
#include <fmt/format.h>

namespace engine {

namespace {
int Pixels(float size) { return static_cast<int>(std::lround(size)); }
float WrapWidth(const TextStyle& style, float max_width) { return style.wrap ? max_width : 0.0f; }
}  // namespace

TextRasterizer::TextRasterizer(std::string asset_root) : fonts_(std::move(asset_root)) {}

std::string TextRasterizer::Key(const std::string& text, const TextStyle& style, float max_width) {
  return fmt::format("{}|{}|{}|{:.3f}|{}|{}|{}\x1f{}", style.font, Pixels(style.size), std::lround(max_width),
                     style.line_spacing, static_cast<int>(style.horizontal), style.wrap ? 1 : 0,
                     static_cast<int>(style.vertical), text);
}

const TextRasterizer::Raster& TextRasterizer::Get(const std::string& text, const TextStyle& style,
                                                  float max_width) {
  std::string key = Key(text, style, WrapWidth(style, max_width));
  auto it = cache_.find(key);
  if (it == cache_.end()) {
    it = cache_.emplace(std::move(key), Entry{Draw(text, style, max_width), 0}).first;
    ++drawn_this_frame_;
  }
  it->second.last_used = frame_;
  return it->second.raster;
}

glm::vec2 TextRasterizer::Measure(const std::string& text, const TextStyle& style, float max_width) {
  std::string key = Key(text, style, WrapWidth(style, max_width));
  if (auto it = measures_.find(key); it != measures_.end()) return it->second;
  glm::vec2 size{0.0f};
  if (auto metrics = fonts_.Metrics(style.font, Pixels(style.size))) {
    TextLayout layout = LayOutText(text, *metrics, WrapWidth(style, max_width), style.line_spacing);
    size = {layout.width, layout.height};
  }
  if (measures_.size() > 4096) measures_.clear();  // labels churn (timers); keep this bounded
  measures_.emplace(std::move(key), size);
  return size;
}

TextRasterizer::Raster TextRasterizer::Draw(const std::string& text, const TextStyle& style, float max_width) {
  Raster raster;
  auto metrics = fonts_.Metrics(style.font, Pixels(style.size));
  if (!metrics || text.empty()) return raster;
  TextLayout layout = LayOutText(text, *metrics, WrapWidth(style, max_width), style.line_spacing);
  int width = static_cast<int>(std::ceil(layout.width));
  int height = static_cast<int>(std::ceil(layout.height));
  raster.size = {layout.width, layout.height};
  if (width <= 0 || height <= 0) return raster;

  auto texture = std::make_shared<Texture>();
  texture->path = "text:" + text.substr(0, 32);
  texture->width = width;
  texture->height = height;
  texture->pixels.assign(static_cast<std::size_t>(width) * height * 4, 0);
  for (std::size_t i = 0; i < layout.lines.size(); ++i) {
    const TextLine& line = layout.lines[i];
    float slack = layout.width - line.width;
    float x = style.horizontal == HorizontalAlign::kLeft     ? 0.0f
              : style.horizontal == HorizontalAlign::kCenter ? slack * 0.5f
                                                             : slack;
    int top = static_cast<int>(std::lround(layout.line_advance * static_cast<float>(i)));
    fonts_.DrawLine(style.font, Pixels(style.size), line.text, texture->pixels.data(), width, height,
                    static_cast<int>(std::lround(x)), top);
  }
  raster.texture = std::move(texture);
  return raster;
}

void TextRasterizer::EndFrame() {
  for (auto it = cache_.begin(); it != cache_.end();) {
    it = frame_ - it->second.last_used > kKeepFrames ? cache_.erase(it) : std::next(it);
  }
  ++frame_;
  drawn_this_frame_ = 0;
}

}  // namespace engine
