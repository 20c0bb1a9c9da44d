#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "engine/assets/font.h"
#include "engine/assets/texture.h"

namespace engine {

// Fonts through SDL_ttf (FreeType), read by resource path through a loader (the asset
// store) and opened once per pixel size. Works without a window.
class FontLibrary {
 public:
  using Loader = std::function<std::shared_ptr<Font>(const std::string& path)>;

  explicit FontLibrary(Loader loader);
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // False when the font cannot be opened; that is logged once per font.
  bool Has(const std::string& font, int pixels);
  // Distance between baselines, and the height of a drawn line (ascent + descent).
  float LineSkip(const std::string& font, int pixels);
  float LineHeight(const std::string& font, int pixels);
  float Advance(const std::string& font, int pixels, char32_t code_point);
  // Width of a UTF-8 line with kerning.
  float Width(const std::string& font, int pixels, std::string_view utf8);
  // One line drawn white on clear (alpha is coverage), rows bottom-up; nullptr when there
  // is nothing to draw.
  std::shared_ptr<Texture> DrawLine(const std::string& font, int pixels, const std::string& line);

 private:
  struct Face;
  Face* Open(const std::string& font, int pixels);

  Loader loader_;
  std::map<std::pair<std::string, int>, std::unique_ptr<Face>> faces_;
  std::set<std::string> failed_;
};

}  // namespace engine
