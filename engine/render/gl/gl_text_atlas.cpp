/*
 * Packs rendered lines of text into shared textures, shelf by shelf, and hands out where each one
 * lies. Get looks a line up by key; on a miss it has the font library draw it, finds room through
 * Place, which may call NewPage, and uploads the pixels. EndFrame ages the lines against the frame
 * counter and makes pages without live lines reusable. Each page's live count ties the two
 * together: Get raises it and EndFrame lowers it.
 */
#include "engine/render/gl/gl_text_atlas.h"

#include <algorithm>
#include <iterator>

#include "engine/render/gl/gl_api.h"

namespace engine::gl {

namespace {
// Touching the far edge is allowed: at x = 1000 a block 24 wide fits a page of 1024.
bool Fits(int x, int y, int w, int h, int size) { return x + w <= size && y + h <= size; }
}  // namespace

TextAtlas::TextAtlas(std::shared_ptr<FontLibrary> fonts) : fonts_(std::move(fonts)) {}

TextAtlas::~TextAtlas() {
  for (Page& page : pages_) glDeleteTextures(1, &page.texture);
}

int TextAtlas::NewPage(int size) {
  Page page;
  page.size = size;
  glGenTextures(1, &page.texture);
  glBindTexture(GL_TEXTURE_2D, page.texture);
  std::vector<std::uint8_t> clear(static_cast<std::size_t>(size) * size * 4, 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size, size, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  pages_.push_back(page);
  return static_cast<int>(pages_.size()) - 1;
}

// First fit over the pages in order. A block that does not fit the current row starts a new one
// below it, and what was left of the old row stays unused until EndFrame resets the page.
int TextAtlas::Place(int w, int h, int& x, int& y) {
  for (std::size_t i = 0; i < pages_.size(); ++i) {
    Page& page = pages_[i];
    if (!Fits(page.x, page.y, w, h, page.size)) {
      // Next shelf.
      if (!Fits(0, page.y + page.shelf, w, h, page.size)) continue;
      page.y += page.shelf;
      page.x = 0;
      page.shelf = 0;
    }
    x = page.x;
    y = page.y;
    page.x += w;
    page.shelf = std::max(page.shelf, h);
    return static_cast<int>(i);
  }
  // Doubles until both sides fit: a block 1500 wide gets a page of 2048.
  int size = kPageSize;
  while (size < w || size < h) size *= 2;  // a line longer than a page gets a page of its own
  int index = NewPage(size);
  Page& page = pages_[static_cast<std::size_t>(index)];
  x = 0;
  y = 0;
  page.x = w;
  page.shelf = h;
  return index;
}

const TextAtlas::Line* TextAtlas::Get(const std::string& font, int pixels, const std::string& text) {
  // The generation keeps a line drawn before the font's faces changed from being reused.
  std::string key =
      font + '\x1f' + std::to_string(fonts_->generation()) + '\x1f' + std::to_string(pixels) + '\x1f' + text;
  auto it = lines_.find(key);
  if (it == lines_.end()) {
    Entry entry;
    // When nothing is drawn the entry keeps page -1 and is stored all the same, so the same
    // request is not drawn again while the entry lives.
    if (std::shared_ptr<Texture> drawn = fonts_->DrawLine(font, pixels, text)) {
      // A clear pixel all round keeps neighbours from bleeding into each other.
      int w = drawn->width + 2;
      int h = drawn->height + 2;
      // The zeroed border also wipes what an earlier line left there, since a reset page keeps its
      // old pixels.
      std::vector<std::uint8_t> padded(static_cast<std::size_t>(w) * h * 4, 0);
      for (int row = 0; row < drawn->height; ++row) {
        std::copy_n(&drawn->pixels[static_cast<std::size_t>(row) * drawn->width * 4], drawn->width * 4,
                    &padded[(static_cast<std::size_t>(row + 1) * w + 1) * 4]);
      }
      int x = 0;
      int y = 0;
      entry.page = Place(w, h, x, y);
      // Taken only after Place, which can grow pages_ and move its elements.
      Page& page = pages_[static_cast<std::size_t>(entry.page)];
      glBindTexture(GL_TEXTURE_2D, page.texture);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, padded.data());
      float size = static_cast<float>(page.size);
      entry.line = {
          page.texture,
          {(x + 1) / size, (y + 1) / size, (x + 1 + drawn->width) / size, (y + 1 + drawn->height) / size},
          drawn->width,
          drawn->height};
      ++page.live;
    }
    it = lines_.emplace(std::move(key), entry).first;
    ++drawn_this_frame_;
  }
  // The pointer returned below stays valid while other lines are added, but not after EndFrame
  // drops this one.
  it->second.last_used = frame_;
  return it->second.page >= 0 ? &it->second.line : nullptr;
}

void TextAtlas::EndFrame() {
  for (auto it = lines_.begin(); it != lines_.end();) {
    // A line last used in frame 1 survives the call that ends frame 61 and goes in the one that
    // ends frame 62.
    if (frame_ - it->second.last_used <= kKeepFrames) {
      ++it;
      continue;
    }
    if (it->second.page >= 0) --pages_[static_cast<std::size_t>(it->second.page)].live;
    it = lines_.erase(it);
  }
  for (Page& page : pages_) {
    if (page.live == 0) page.x = page.y = page.shelf = 0;  // old glyphs are overwritten as it refills
  }
  ++frame_;
  drawn_this_frame_ = 0;
}

}  // namespace engine::gl
