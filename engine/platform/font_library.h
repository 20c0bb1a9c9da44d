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

  // A font cut to the characters a build knows of (the page's) can leave out some a player
  // types. Lines with a code point `font` lacks are then measured and drawn in `fallback`, once
  // it opens; until then `on_missing` is told, once, so the fallback can be fetched. Without
  // this, lines are drawn in their own font whatever they hold.
  void SetFallback(const std::string& font, std::string fallback, std::function<void()> on_missing);
  // The fallback can now be read through the loader: lines are measured and drawn anew.
  void FallbackArrived();
  // Goes up whenever a line may measure or draw differently than before (a fallback arrived).
  int generation() const { return generation_; }

 private:
  struct Face;
  struct Fallback {
    std::string font;
    std::function<void()> on_missing;
    bool told = false;
    bool arrived = false;
  };
  Face* Open(const std::string& font, int pixels);
  // The face a line is measured and drawn in: its font's, or the fallback's for what it lacks.
  Face* FaceFor(const std::string& font, int pixels, std::string_view text);

  Loader loader_;
  std::map<std::string, Fallback> fallbacks_;
  int generation_ = 0;
  std::map<std::pair<std::string, int>, std::unique_ptr<Face>> faces_;
  std::set<std::string> failed_;
};

}  // namespace engine
