#include "engine/platform/font_library.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/assets/file_bytes.h"

namespace {

using engine::Font;
using engine::FontLibrary;

// Two system fonts (Debian packages the build installs): an icon font without Latin letters,
// a single face, and the CJK UI font, a collection.
const std::map<std::string, std::string> kFiles = {
    {"font/icons", "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf"},
    {"font/whole", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"},
};

// Reads the fonts above; "font/whole" only once `whole_there` (a page fetches it when needed).
FontLibrary::Loader Loader(const bool& whole_there) {
  return [&whole_there](const std::string& path) -> std::shared_ptr<Font> {
    auto it = kFiles.find(path);
    if (it == kFiles.end() || (path == "font/whole" && !whole_there)) return nullptr;
    std::string error;
    auto bytes = engine::ReadFileBytes(it->second, error);
    if (!bytes) return nullptr;
    auto font = std::make_shared<Font>();
    font->path = path;
    font->bytes = std::move(*bytes);
    return font;
  };
}

TEST(FontLibraryTest, LinesWithCharactersTheFontLacksAreDrawnInItsFallbackOnceItArrives) {
  bool whole_there = false;
  FontLibrary fonts(Loader(whole_there));
  int asked = 0;
  fonts.SetFallback("font/icons", "font/whole", [&asked] { ++asked; });

  const std::string home_icon = "\xef\x80\x95";  // U+F015, in the icon font
  ASSERT_TRUE(fonts.Has("font/icons", 32)) << "a single-face font opens";
  EXPECT_GT(fonts.Width("font/icons", 32, home_icon), 0.0f);
  EXPECT_EQ(asked, 0) << "a line the font can draw needs no fallback";

  const float before = fonts.Width("font/icons", 32, "Name");
  fonts.DrawLine("font/icons", 32, "Other");
  EXPECT_EQ(asked, 1) << "the fallback is asked for once, not for every line";

  const int generation = fonts.generation();
  whole_there = true;
  fonts.FallbackArrived();
  EXPECT_GT(fonts.generation(), generation) << "what was drawn before is stale";

  bool always = true;
  FontLibrary whole(Loader(always));
  const float in_whole = whole.Width("font/whole", 32, "Name");
  EXPECT_NE(before, in_whole);
  EXPECT_FLOAT_EQ(fonts.Width("font/icons", 32, "Name"), in_whole);
  EXPECT_FLOAT_EQ(fonts.Advance("font/icons", 32, U'N'), whole.Advance("font/whole", 32, U'N'));
  auto drawn = fonts.DrawLine("font/icons", 32, "Name");
  auto expected = whole.DrawLine("font/whole", 32, "Name");
  ASSERT_TRUE(drawn && expected);
  EXPECT_EQ(drawn->width, expected->width);
  EXPECT_EQ(drawn->pixels, expected->pixels);
  EXPECT_FLOAT_EQ(fonts.Width("font/icons", 32, home_icon), whole.Width("font/icons", 32, home_icon))
      << "lines the font can draw stay in it";
  EXPECT_EQ(asked, 1);
}

}  // namespace
