/*
 * Checks line breaking, alignment, spacing, overflow, best fit and UTF-8 handling with plain
 * function calls and no scene. The estimate measurer gives widths in fixed proportion to the font
 * size, so each expected number can be worked out by hand. In the layouts y grows upwards: the
 * first line has the largest y.
 */
#include "engine/ui/text_layout.h"

#include <gtest/gtest.h>

#include "engine/ui/utf8.h"

namespace {

using engine::EstimateTextMeasurer;
using engine::TextStyle;

// At size 10 the estimate gives narrow characters 5.5, a space 3, wide ones 10, lines 12.
const EstimateTextMeasurer& measurer = EstimateTextMeasurer::Instance();

TEST(TextLayoutTest, BreaksLinesAtSpacesAroundWideCharactersAndInsideLongWords) {
  struct Case {
    const char* text;
    float width;
    std::vector<std::string> lines;
  };
  // At size 10 "hello" is 27.5 wide and "hello world" 58, so a width of 40 splits them. Spaces at
  // a break vanish, even two in a row. A closing mark may not start a line: "一二三" would fill 30
  // exactly, but 三 moves down to stay with its full stop. An empty line between two newlines is
  // kept, while empty text gives no lines at all.
  const Case cases[] = {
      {"hello world", 40, {"hello", "world"}},
      {"hello world", engine::kUnlimitedWidth, {"hello world"}},
      {"一二三四五", 25, {"一二", "三四", "五"}},
      {"abcdefghij", 20, {"abc", "def", "ghi", "j"}},
      {"ab 一二", 20, {"ab", "一二"}},
      {"得分Score", 40, {"得分", "Score"}},
      {"a\n\nb", 100, {"a", "", "b"}},
      {"one  two", 20, {"one", "two"}},
      {"一二三。", 30, {"一二", "三。"}},
      {"（一二）三", 30, {"（一", "二）三"}},
      {"", 100, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(engine::BreakLines(c.text, "font/main", 10, c.width, measurer), c.lines);
  }
}

TEST(TextLayoutTest, AlignsTheBlockInTheRect) {
  struct Case {
    engine::HorizontalAlign h;
    engine::VerticalAlign v;
    float x, y;
  };
  // "ab" measures 11 by 12 in a rect of 100 by 50. Right is 100 - 11 = 89 and centre is half of
  // that; top is 50 - 12 = 38 and middle is half of that.
  const Case cases[] = {
      {engine::HorizontalAlign::kLeft, engine::VerticalAlign::kTop, 0, 38},
      {engine::HorizontalAlign::kCenter, engine::VerticalAlign::kMiddle, 44.5f, 19},
      {engine::HorizontalAlign::kRight, engine::VerticalAlign::kBottom, 89, 0},
  };
  for (const Case& c : cases) {
    TextStyle style;
    style.font_size = 10;
    style.horizontal = c.h;
    style.vertical = c.v;
    engine::TextLayout layout = engine::LayoutText("ab", style, {0, 0, 100, 50}, measurer);
    ASSERT_EQ(layout.lines.size(), 1u);
    EXPECT_NEAR(layout.lines[0].rect.x, c.x, 1e-4f);
    EXPECT_NEAR(layout.lines[0].rect.y, c.y, 1e-4f);
    EXPECT_NEAR(layout.lines[0].rect.width, 11, 1e-4f);
    EXPECT_NEAR(layout.lines[0].rect.height, 12, 1e-4f);
  }
}

TEST(TextLayoutTest, LineSpacingAndVerticalOverflow) {
  TextStyle style;
  style.font_size = 10;
  style.vertical = engine::VerticalAlign::kTop;
  style.line_spacing = 1.5f;
  engine::TextLayout spaced = engine::LayoutText("a\nb\nc", style, {0, 0, 100, 100}, measurer);
  ASSERT_EQ(spaced.lines.size(), 3u);
  EXPECT_NEAR(spaced.lines[0].rect.y - spaced.lines[1].rect.y, 18, 1e-4f);
  // Spacing stretches the step between lines to 12 * 1.5 = 18, but the last line counts with its
  // plain height of 12.
  EXPECT_NEAR(spaced.extent.y, 2 * 18 + 12, 1e-4f);

  style.line_spacing = 1;
  // Three lines need 36 of the 30 available. By default they spill over; truncation keeps the two
  // that fit in 24.
  EXPECT_EQ(engine::LayoutText("a\nb\nc", style, {0, 0, 100, 30}, measurer).lines.size(), 3u);
  style.vertical_overflow = engine::VerticalOverflow::kTruncate;
  engine::TextLayout cut = engine::LayoutText("a\nb\nc", style, {0, 0, 100, 30}, measurer);
  ASSERT_EQ(cut.lines.size(), 2u);
  EXPECT_EQ(cut.lines[1].text, "b");

  // Horizontal overflow turns wrapping off, so text 58 wide stays on one line in a rect 10 wide.
  style.horizontal_overflow = engine::HorizontalOverflow::kOverflow;
  EXPECT_EQ(engine::LayoutText("hello world", style, {0, 0, 10, 30}, measurer).lines.size(), 1u);
}

TEST(TextLayoutTest, BestFitPicksTheLargestSizeThatFits) {
  TextStyle style;
  style.best_fit = true;
  style.min_size = 5;
  style.max_size = 20;
  // One line needs 5.8 per size unit of width and 1.2 of height; two lines do not fit at all.
  EXPECT_FLOAT_EQ(engine::LayoutText("hello world", style, {0, 0, 60, 15}, measurer).font_size, 10);
  // Even the minimum size needs a height of 6, so nothing fits and the result stops at min_size.
  EXPECT_FLOAT_EQ(engine::LayoutText("hello world", style, {0, 0, 60, 2}, measurer).font_size, 5);
  // The preferred width comes from the style's default font size of 28, not from the best-fit
  // range.
  EXPECT_FLOAT_EQ(engine::PreferredTextSize("hello world", style, measurer).x, 28 * 5.8f);
}

TEST(Utf8Test, DecodesWhatIsValidAndReplacesWhatIsNot) {
  struct Case {
    std::string bytes;
    std::vector<char32_t> code_points;
  };
  // In these cases each bad byte gives its own U+FFFD, so a sequence cut short after two bytes
  // yields two. The literal with \xFF is split because the hex escape would otherwise take in the
  // "b".
  const Case cases[] = {
      {"a小😀", {U'a', U'小', U'😀'}},
      {"a\xFF"
       "b",
       {U'a', 0xFFFD, U'b'}},
      {"\xE4\xB8", {0xFFFD, 0xFFFD}},              // cut short
      {"\xC0\xAF", {0xFFFD, 0xFFFD}},              // overlong '/'
      {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},  // a surrogate
  };
  for (const Case& c : cases) {
    std::vector<char32_t> decoded;
    for (const auto& cp : engine::utf8::Decode(c.bytes)) decoded.push_back(cp.value);
    EXPECT_EQ(decoded, c.code_points);
    // Counting has to agree with decoding on malformed input too.
    EXPECT_EQ(engine::utf8::CountCodePoints(c.bytes), c.code_points.size());
  }
  // Both calls work on whole characters: the prefix of three is seven bytes long, and dropping the
  // last one removes three bytes.
  EXPECT_EQ(engine::utf8::Prefix("小菜ab", 3), "小菜a");
  EXPECT_EQ(engine::utf8::DropLast("ab小菜"), "ab小");
  std::string out;
  engine::utf8::Append(out, U'菜');
  EXPECT_EQ(out, "菜");
}

}  // namespace
