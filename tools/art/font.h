#pragma once

#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct stbtt_fontinfo;

namespace tools::art {

// A TrueType font file whose glyph outlines become paths (so text and icons get exact
// distances, hence clean outlines and shadows at any size).
class Font {
 public:
  // Empty with `error` set when the file is missing or not a font.
  static std::shared_ptr<Font> Load(const std::string& path, int index, std::string& error);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  bool HasGlyph(char32_t codepoint) const;
  // Outlines of `text` set on one line, `pixelHeight` from descent to ascent, pen at (0, 0),
  // y down. Curves are flattened finely enough for that size.
  std::vector<std::vector<glm::vec2>> Outline(std::u32string_view text, float pixelHeight) const;

 private:
  Font() = default;
  std::vector<unsigned char> bytes_;
  std::unique_ptr<stbtt_fontinfo> info_;
};

// UTF-8 to code points; malformed bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view text);

}  // namespace tools::art
