#include "engine/render/text_layout.h"

#include <gtest/gtest.h>

namespace {

// Every character (code point) is 10 px wide, so widths are easy to read.
engine::FontMetrics TenPixelFont() {
  engine::FontMetrics metrics;
  metrics.line_height = 20;
  metrics.width = [](std::string_view text) {
    float width = 0;
    for (unsigned char c : text) {
      if ((c & 0xC0) != 0x80) width += 10;
    }
    return width;
  };
  return metrics;
}

std::vector<std::string> Lines(std::string_view text, float max_width) {
  std::vector<std::string> lines;
  for (const auto& line : engine::LayOutText(text, TenPixelFont(), max_width).lines) lines.push_back(line.text);
  return lines;
}

TEST(TextLayout, BreaksWhereTheLanguageAllows) {
  struct Case {
    const char* text;
    float width;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"tap three alike", 100, {"tap three", "alike"}},
      {"tap three alike", 0, {"tap three alike"}},         // no wrapping
      {"第一关开始了", 40, {"第一关开", "始了"}},            // between any two characters
      {"收集三个，得星", 40, {"收集三", "个，得星"}},        // the comma never starts a line
      {"level 12 开始", 80, {"level 12", "开始"}},
      {"abcdefghijkl", 50, {"abcde", "fghij", "kl"}},      // a word wider than the line
      {"one\ntwo  three", 200, {"one", "two  three"}},
      {"", 100, {""}},
  };
  for (const Case& c : cases) EXPECT_EQ(Lines(c.text, c.width), c.lines) << c.text;
}

TEST(TextLayout, SizeCountsLinesAndSpacing) {
  auto layout = engine::LayOutText("ab cd\nefghij", TenPixelFont(), 0, 1.5f);
  ASSERT_EQ(layout.lines.size(), 2u);
  EXPECT_FLOAT_EQ(layout.width, 60);
  EXPECT_FLOAT_EQ(layout.line_advance, 30);
  EXPECT_FLOAT_EQ(layout.height, 30 + 20);
  EXPECT_FLOAT_EQ(layout.lines[0].width, 50);
}

}  // namespace
