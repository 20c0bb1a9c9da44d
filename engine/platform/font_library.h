#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/assets/font.h"
#include "engine/assets/texture.h"
#include "engine/ui/font_faces.h"

struct SDL_Surface;

namespace engine {

// Fonts through SDL_ttf (FreeType), read by resource path through a loader (the asset
// store) and opened once per pixel size. Works without a window. A label font is drawn with
// its faces (FontFaces): each character by the first face that has it, the first face
// setting the line height.
class FontLibrary {
 public:
  using Loader = std::function<std::shared_ptr<Font>(const std::string& path)>;

  explicit FontLibrary(Loader loader, std::shared_ptr<const FontFaces> faces = nullptr);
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
  // Changes whenever the faces behind a font change: what was measured or drawn before is stale.
  std::uint64_t generation() const { return chains_ ? chains_->generation() : 0; }

 private:
  struct Face;
  struct Run {
    Face* face;
    std::string text;
  };
  Face* Open(const std::string& font, int pixels);
  // The opened faces of a label font, the first one first; empty when none opens.
  std::vector<Face*> FacesOf(const std::string& font, int pixels);
  static Face* FaceFor(const std::vector<Face*>& faces, char32_t code_point);
  // The line cut where the face drawing it changes.
  std::vector<Run> Runs(const std::vector<Face*>& faces, std::string_view utf8);
  std::shared_ptr<Texture> Rasterise(Face* face, const std::string& line, const std::string& font);
  // Takes `drawn` (freed here) into a white texture whose alpha is the coverage.
  static std::shared_ptr<Texture> ToTexture(SDL_Surface* drawn, const std::string& line);

  std::shared_ptr<const FontFaces> chains_;
  Loader loader_;
  std::map<std::pair<std::string, int>, std::unique_ptr<Face>> faces_;
  std::set<std::string> failed_;
};

}  // namespace engine
