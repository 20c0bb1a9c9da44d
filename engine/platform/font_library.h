#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "engine/render/text_layout.h"

namespace engine {

// Fonts from the asset root through SDL_ttf (FreeType), opened once per size. A resource
// path "font/main" finds font/main.ttc, .ttf or .otf under the root.
class FontLibrary {
 public:
  explicit FontLibrary(std::string asset_root);
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // Line height and string widths of `font` at `pixels` (em size); nothing when the font
  // cannot be opened, which is logged once per path.
  std::optional<FontMetrics> Metrics(const std::string& font, int pixels);
  // Draws one line white on clear into `pixels` (RGBA rows bottom-up, `width` wide),
  // with the line's top-left at (x, top) counted from the picture's top edge.
  bool DrawLine(const std::string& font, int size, const std::string& line, std::uint8_t* pixels, int width,
                int height, int x, int top);

 private:
  struct Face;
  Face* Open(const std::string& font, int pixels);
  std::optional<std::string> Resolve(const std::string& font) const;

  std::string asset_root_;
  std::map<std::pair<std::string, int>, std::unique_ptr<Face>> faces_;
  std::set<std::string> failed_;
};

}  // namespace engine
