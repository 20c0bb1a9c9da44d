/*
 * Parses JSON text into a table of sheets, rows and string cells, and checks both what is kept and
 * what is reported. A LogCapture is opened ahead of each parse, so its error count belongs to that
 * parse alone. Bad parts cost one error line in total, and a null table comes back only where the
 * top level itself can't be read.
 */
#include "engine/assets/table_asset.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace {

using engine::LogLevel;

TEST(TableAsset, ReadsSheetsRowsAndCellsInOrder) {
  engine::LogCapture log;
  auto table = engine::ParseTableText(
      R"({"list": [{"list": [{"list": ["1", "3,5,", "120"]}, {"list": []}, {"list": ["2", "", "90"]}]},
                   {"list": [{"list": ["a"]}]}]})",
      "cfgs/level_cfgs");
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(log.Count(LogLevel::kError), 0);
  EXPECT_EQ(table->path, "cfgs/level_cfgs");
  ASSERT_EQ(table->sheets.size(), 2u);
  ASSERT_EQ(table->sheets[0].rows.size(), 3u);
  EXPECT_EQ(table->sheets[0].rows[0].cells, (std::vector<std::string>{"1", "3,5,", "120"}));
  EXPECT_TRUE(table->sheets[0].rows[1].cells.empty());
  EXPECT_EQ(*table->Cell(0, 2, 1), "");
  EXPECT_EQ(*table->Cell(1, 0, 0), "a");
  // One past the end at each level gives a null pointer: cell 3 of 3, row 3 of 3, sheet 2 of 2. An
  // empty cell that exists, such as (0, 2, 1), gives a pointer to an empty string instead.
  EXPECT_EQ(table->Cell(0, 0, 3), nullptr);
  EXPECT_EQ(table->Cell(0, 3, 0), nullptr);
  EXPECT_EQ(table->Cell(2, 0, 0), nullptr);
}

TEST(TableAsset, MalformedPartsAreLeftOutWithOneErrorNamingThePlace) {
  struct Case {
    const char* text;
    bool refused;
    // Read only when a table came back; the refused cases carry 0 as filler.
    std::size_t rows_in_sheet0;
    const char* message;
  };
  // In the first case row 1 holds a number and row 2 is a bare array, so 2 of 4 rows remain and
  // the message counts 2 but names only the first. In the second, sheet 0 keeps its place as an
  // empty sheet: if it were removed, sheets[0] would be the later one, with 1 row.
  const Case cases[] = {
      {R"({"list": [{"list": [{"list": ["1"]}, {"list": [1]}, ["2"], {"list": ["3"]}]}]})", false, 2,
       "2 malformed part(s) left out; first: sheet 0 row 1 cell 0 is number"},
      {R"({"list": [{"rows": []}, {"list": [{"list": ["x"]}]}]})", false, 0, "first: sheet 0 is not"},
      {R"({"list": {"list": []}})", true, 0, "expected {\"list\": [sheets]} at the top"},
      {R"(["1", "2"])", true, 0, "expected {\"list\": [sheets]} at the top, got array"},
      {R"({"list": [)", true, 0, "not valid JSON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    engine::LogCapture log;
    auto table = engine::ParseTableText(c.text, "cfgs/bad");
    EXPECT_EQ(table == nullptr, c.refused);
    if (table) {
      ASSERT_FALSE(table->sheets.empty());
      EXPECT_EQ(table->sheets[0].rows.size(), c.rows_in_sheet0);
    }
    ASSERT_EQ(log.Count(LogLevel::kError), 1);
    EXPECT_NE(log.lines()[0].text.find("table 'cfgs/bad': "), std::string::npos) << log.lines()[0].text;
    EXPECT_NE(log.lines()[0].text.find(c.message), std::string::npos) << log.lines()[0].text;
  }
}

}  // namespace
