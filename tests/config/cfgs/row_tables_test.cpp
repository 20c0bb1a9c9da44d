/*
 * Covers the row tables: parsing sheets into typed rows, looking rows up by key, and reporting bad
 * input. The parsed rows live in statics, so the fixture clears them around the test body. Most
 * expectations come in pairs of a Parse call on a table made in memory and lookups that follow it;
 * where errors matter, a LogCapture is opened before the call that logs them.
 */
#include <gtest/gtest.h>

#include "config/cfgs/const_cfgs.h"
#include "config/cfgs/level_cfgs.h"
#include "config/cfgs/locks_cfgs.h"
#include "config/cfgs/model_cfgs.h"
#include "config/cfgs/scale_cfgs.h"
#include "config/cfgs/sound_cfgs.h"
#include "engine/core/log.h"
#include "support/tables.h"

namespace {

using glint_test::MakeTable;

// Clears on both sides, so neither rows left by an earlier test nor rows from this one can
// influence a lookup. It matters because a second Parse without a Reset is ignored by the level,
// model, locks and scale tables.
class RowTables : public ::testing::Test {
 protected:
  void SetUp() override { ResetAll(); }
  void TearDown() override { ResetAll(); }
  static void ResetAll() {
    LevelCfgs::Reset();
    ModelCfgs::Reset();
    ScaleCfgs::Reset();
    cfgs::LocksCfgs::Reset();
    cfgs::ConstCfgs::Reset();
    // Parsing a table without rows empties the sounds, because a sound parse replaces the whole
    // map.
    cfgs::SoundCfgs::Parse(MakeTable("cfgs/sound_cfgs", {}));
  }
};

TEST_F(RowTables, LevelRowsAndCount) {
  EXPECT_EQ(LevelCfgs::MaxLevs, 0);
  EXPECT_EQ(LevelCfgs::Get(1), nullptr) << "nothing before the table is parsed";
  // Row 2 covers two edge cases: the empty piece in "2,,5" becomes 0, giving {2, 0, 5}, and the
  // fourth cell is ignored because a level row needs only three.
  LevelCfgs::Parse(MakeTable("cfgs/level_cfgs",
                             {{"1", "1,2", "120"}, {"2", "2,,5", "150", "extra"}, {"3", "4,9,4", "180"}}));
  EXPECT_EQ(LevelCfgs::MaxLevs, 3);
  EXPECT_EQ(LevelCfgs::Get(4), nullptr);
  auto third = LevelCfgs::Get(3);
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->UUID(), 3);
  EXPECT_EQ(third->Term(), (std::vector<int>{4, 9, 4}));
  EXPECT_EQ(third->Time(), 180);
  EXPECT_EQ(LevelCfgs::Get(2)->Term(), (std::vector<int>{2, 0, 5}));
}

// The first table parsed stays in force until Reset, so table "b" changes nothing for levels,
// models, locks and scales. Sounds go the other way: the later parse wins and the earlier names
// are gone.
TEST_F(RowTables, ParsedOnceExceptSounds) {
  LevelCfgs::Parse(MakeTable("a", {{"1", "7", "120"}}));
  LevelCfgs::Parse(MakeTable("b", {{"1", "8", "200"}, {"2", "9", "200"}}));
  // Still 1 although table "b" has two rows, so the ignored parse does not touch the count either.
  EXPECT_EQ(LevelCfgs::MaxLevs, 1);
  EXPECT_EQ(LevelCfgs::Get(1)->Term(), std::vector<int>{7});

  ModelCfgs::Parse(MakeTable("a", {{"5"}}));
  ModelCfgs::Parse(MakeTable("b", {{"6"}}));
  EXPECT_NE(ModelCfgs::Get(5), nullptr);
  EXPECT_EQ(ModelCfgs::Get(6), nullptr);

  cfgs::LocksCfgs::Parse(MakeTable("a", {{"3", "1,2"}}));
  cfgs::LocksCfgs::Parse(MakeTable("b", {{"4", "5"}}));
  EXPECT_EQ(cfgs::LocksCfgs::Get(4), nullptr);

  ScaleCfgs::Parse(MakeTable("a", {{"3", "1.5", "0.2"}}));
  ScaleCfgs::Parse(MakeTable("b", {{"3", "9", "9"}}));
  EXPECT_FLOAT_EQ(ScaleCfgs::Get(3)->Scale(), 1.5f);

  cfgs::SoundCfgs::Parse(MakeTable("a", {{"click", "1", "0", "click"}}));
  cfgs::SoundCfgs::Parse(MakeTable("b", {{"win", "1", "0", "win"}}));
  EXPECT_EQ(cfgs::SoundCfgs::Get("click"), nullptr) << "each sound parse builds a new map";
  EXPECT_NE(cfgs::SoundCfgs::Get("win"), nullptr);
}

// The path is derived from the id, 7 giving "element/7", and is not read from a cell. GetList
// keeps the order of the rows, 7, 3, 12, rather than sorting by id.
TEST_F(RowTables, ModelsKeepTableOrderAndDerivePath) {
  ModelCfgs::Parse(MakeTable("cfgs/model_cfgs", {{"7"}, {"3"}, {"12", "ignored"}}));
  ASSERT_NE(ModelCfgs::Get(7), nullptr);
  EXPECT_EQ(ModelCfgs::Get(7)->path(), "element/7");
  std::vector<int> order;
  for (const auto& row : ModelCfgs::GetList()) order.push_back(row->UUID());
  EXPECT_EQ(order, (std::vector<int>{7, 3, 12}));
}

TEST_F(RowTables, ScalesAndLocks) {
  ScaleCfgs::Parse(MakeTable("cfgs/scale_cfgs", {{"4", "0.8", "-0.25"}}));
  EXPECT_FLOAT_EQ(ScaleCfgs::Get(4)->Scale(), 0.8f);
  EXPECT_FLOAT_EQ(ScaleCfgs::Get(4)->PostY(), -0.25f);
  EXPECT_EQ(ScaleCfgs::Get(5), nullptr);

  cfgs::LocksCfgs::Parse(MakeTable("cfgs/locks_cfgs", {{"1", "3,4,"}}));
  // The trailing comma in "3,4," leaves an empty third piece, which reads as 0.
  EXPECT_EQ(cfgs::LocksCfgs::Get(1)->Term(), (std::vector<int>{3, 4, 0}));
  EXPECT_EQ(cfgs::LocksCfgs::Get(2), nullptr);
}

// For sounds a repeated name is an override: the second row replaces the first and logs no error,
// unlike a repeated level, which is reported and skipped. The path cell "b" is prefixed to give
// "sound/b".
TEST_F(RowTables, LastSoundRowOfANameWins) {
  EXPECT_EQ(cfgs::SoundCfgs::Get("click"), nullptr);
  engine::LogCapture log;
  cfgs::SoundCfgs::Parse(MakeTable("cfgs/sound_cfgs", {{"click", "1", "0", "a"}, {"click", "2", "12", "b"}}));
  auto click = cfgs::SoundCfgs::Get("click");
  ASSERT_NE(click, nullptr);
  EXPECT_EQ(click->Path(), "sound/b");
  EXPECT_EQ(click->Type(), 2);
  EXPECT_EQ(click->Loop(), 12);
  EXPECT_EQ(log.Count(engine::LogLevel::kError), 0) << "a repeated sound name is allowed";
}

TEST_F(RowTables, ConstantsAndTheirGetters) {
  cfgs::ConstCfgs::Parse(MakeTable("consts", {{"A", "42"}, {"B", "NaN"}, {"C", "2.5"}, {"D", "text"}}));
  EXPECT_EQ(cfgs::ConstCfgs::GetStrs("D"), "text");
  EXPECT_EQ(cfgs::ConstCfgs::GetStrs("absent"), std::nullopt);
  EXPECT_EQ(cfgs::ConstCfgs::GetInts("A"), 42);
  EXPECT_FLOAT_EQ(cfgs::ConstCfgs::GetNums("C"), 2.5f);
  // "NaN" is readable as a float, but the getter turns it into 0 so that it does not spread into
  // later arithmetic.
  EXPECT_EQ(cfgs::ConstCfgs::GetNums("B"), 0.0f);
  // Opened only now, so the count below covers the failed integer read of "D" alone.
  engine::LogCapture log;
  EXPECT_EQ(cfgs::ConstCfgs::GetInts("D"), 0);
  EXPECT_EQ(log.Count(engine::LogLevel::kError, "\"D\""), 1);
}

// Bad rows: each logged once with table, row and cell, skipped; the good rows still load.
TEST_F(RowTables, MalformedRowsAreReportedAndSkipped) {
  engine::LogCapture log;
  // Rows and cells are counted from 0 in the messages, so "row 1" below is the second line here,
  // the short one for level 2. Likewise "row 2 cell 1" points at "5,x" and "row 3 cell 2" at "1
  // 20".
  LevelCfgs::Parse(MakeTable("cfgs/level_cfgs", {
                                                    {"1", "1,2", "120"},
                                                    {"2", "3,4"},               // short
                                                    {"3", "5,x", "100"},        // bad list
                                                    {"4", "5,6", "1 20", "1"},  // bad integer
                                                    {"1", "9", "90"},           // repeated key
                                                    {"5", "9", "90"},
                                                }));
  EXPECT_EQ(log.Count(engine::LogLevel::kError, "cfgs/level_cfgs: row 1 has 2 cells, needs 3"), 1);
  EXPECT_EQ(log.Count(engine::LogLevel::kError, "cfgs/level_cfgs: row 2 cell 1 \"5,x\""), 1);
  EXPECT_EQ(log.Count(engine::LogLevel::kError, "cfgs/level_cfgs: row 3 cell 2 \"1 20\""), 1);
  EXPECT_EQ(log.Count(engine::LogLevel::kError, "cfgs/level_cfgs: row 4 repeats level 1"), 1);
  EXPECT_EQ(LevelCfgs::Get(1)->Term(), (std::vector<int>{1, 2})) << "the first row of a level stays";
  EXPECT_EQ(LevelCfgs::Get(3), nullptr);
  // Level 2 was dropped as a short row, which leaves a hole right after level 1. The count stops
  // before the hole, so MaxLevs is 1 even though the row for level 5 is well formed.
  EXPECT_EQ(log.Count(engine::LogLevel::kError, "level 2 is missing"), 1);
  EXPECT_EQ(LevelCfgs::MaxLevs, 1) << "levels after a hole are composed, never read as missing rows";
}

// Neither a null table nor one without a sheet may crash the parser. A null table has no name to
// report, so its error names the class ModelCfgs; the other error names the table.
TEST_F(RowTables, MissingTableOrSheetConfiguresNothing) {
  engine::LogCapture log;
  ModelCfgs::Parse(nullptr);
  auto empty = std::make_shared<Table>();
  empty->name = "cfgs/scale_cfgs";
  ScaleCfgs::Parse(empty);
  EXPECT_TRUE(ModelCfgs::GetList().empty());
  EXPECT_EQ(log.Count(engine::LogLevel::kError, "ModelCfgs"), 1);
  EXPECT_EQ(log.Count(engine::LogLevel::kError, "cfgs/scale_cfgs: has no sheet"), 1);
}

}  // namespace
