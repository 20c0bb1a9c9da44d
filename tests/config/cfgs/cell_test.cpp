/*
 * Pins down how the text of one table cell becomes an int, a float or a list of ints, with nullopt
 * for text that cannot be read as a whole.
 */
#include "config/cfgs/cell.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// White space around the number and a single sign are accepted. 2147483647 still fits an int,
// while one more overflows and gives nullopt instead of wrapping.
TEST(Cell, Integers) {
  struct Case {
    const char* text;
    std::optional<int> value;
  } cases[] = {
      {"12", 12},
      {" -7 ", -7},
      {"+3", 3},
      {"\t180\r\n", 180},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"2147483648", std::nullopt},
      {"", std::nullopt},
      {" ", std::nullopt},
      {"12x", std::nullopt},
      {"1.5", std::nullopt},
      {"+-3", std::nullopt},
      {"1 2", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(cfgs::CellInt(c.text), c.value) << '"' << c.text << '"';
}

TEST(Cell, Fractions) {
  EXPECT_FLOAT_EQ(*cfgs::CellFloat("1.25"), 1.25f);
  EXPECT_FLOAT_EQ(*cfgs::CellFloat(" -0.5 "), -0.5f);
  EXPECT_FLOAT_EQ(*cfgs::CellFloat("3"), 3.0f);
  // NaN counts as a readable number. It needs isnan, since NaN never compares equal to itself.
  EXPECT_TRUE(std::isnan(*cfgs::CellFloat("NaN")));
  EXPECT_EQ(cfgs::CellFloat("1,5"), std::nullopt) << "the decimal point is '.' whatever the locale";
  EXPECT_EQ(cfgs::CellFloat("abc"), std::nullopt);
  EXPECT_EQ(cfgs::CellFloat(""), std::nullopt);
}

// "3,5," splits into "3", "5" and an empty last piece, which reads as 0. Empty text is one empty
// piece, hence {0}. One unreadable piece refuses the whole list.
TEST(Cell, IntegerListsKeepEmptyPiecesAsZero) {
  struct Case {
    const char* text;
    std::vector<int> values;
  } cases[] = {
      {"4,9,4", {4, 9, 4}}, {"3,5,", {3, 5, 0}}, {"2,,5", {2, 0, 5}}, {"", {0}},
      {",", {0, 0}},        {" 7 ,8", {7, 8}},
  };
  for (const Case& c : cases) EXPECT_EQ(cfgs::CellIntList(c.text), c.values) << '"' << c.text << '"';
  EXPECT_EQ(cfgs::CellIntList("1,x,3"), std::nullopt);
}

}  // namespace
