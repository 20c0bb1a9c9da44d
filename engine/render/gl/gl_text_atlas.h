#pragma once

#include <cstdint>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/platform/font_library.h"

namespace engine::gl {

// Lines of text drawn by the font library and packed into a few large GL textures (white
// glyphs, alpha is coverage), so every label on screen can share one draw call. A line is
// drawn once and kept while it is used; after kKeepFrames unused frames it is dropped, and a
// page whose lines are all gone is cleared for new ones. Needs the GL context current.
class TextAtlas {
 public:
  static constexpr int kPageSize = 1024;
  static constexpr int kKeepFrames = 60;

  struct Line {
    unsigned texture = 0;
    glm::vec4 uv{0.0f};  // u0, v0, u1, v1 with v up
    int width = 0;
    int height = 0;
  };

  explicit TextAtlas(std::shared_ptr<FontLibrary> fonts);
  ~TextAtlas();
  TextAtlas(const TextAtlas&) = delete;
  TextAtlas& operator=(const TextAtlas&) = delete;

  // nullptr for a line with nothing to draw or a font that does not open.
  const Line* Get(const std::string& font, int pixels, const std::string& text);
  // Forgets what the frames since the last call did not use.
  void EndFrame();
  // The context went with the pages in it: every line is forgotten and nothing is deleted.
  void Abandon();

  int drawnThisFrame() const { return drawn_this_frame_; }
  std::size_t lineCount() const { return lines_.size(); }
  std::size_t pageCount() const { return pages_.size(); }
  FontLibrary& fonts() { return *fonts_; }

 private:
  struct Page {
    unsigned texture = 0;
    int size = 0;
    int x = 0;
    int y = 0;
    int shelf = 0;  // height of the row being filled
    int live = 0;
  };
  struct Entry {
    Line line;
    int page = -1;  // -1: nothing to draw
    std::uint64_t last_used = 0;
  };

  // Finds room for a w x h block; makes a page when none has it.
  int Place(int w, int h, int& x, int& y);
  int NewPage(int size);

  std::shared_ptr<FontLibrary> fonts_;
  std::vector<Page> pages_;
  std::unordered_map<std::string, Entry> lines_;
  std::uint64_t frame_ = 1;
  int drawn_this_frame_ = 0;
};

}  // namespace engine::gl
