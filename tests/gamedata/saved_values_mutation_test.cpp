// Saved values as a damaged or foreign file might hold them, read back by the saved-data
// objects (tests/fuzz runs the same body under libFuzzer).
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "fuzz/game_inputs.h"
#include "fuzz/mutations.h"
#include "support/saved_data_test.h"

namespace {

class SavedValuesMutation : public glint_test::SavedDataTest {};

// The lines fill glint_fuzz::SavedKeys in order: level, gold, star, boxes, power, sign-in list
// and day, login stamps, skins, four tools, name, guide, privacy, sound, vibration.
const std::vector<std::string> kSeeds = {
    "#12\n#340\n#27\n#1\n1766000000-3\n1,1,0,0,0,0,0\n#2\n1766000000\n1766000000\n1,1,2\n#1\n#2\n#0\n#"
    "3\nMe\n#1\n#1\n#1\n#0\n",
    "12\n340\n27\n1\n-5--5\n9,9,9,9,9,9,9,9,9\n-1\nx\n\n7,8\n#-4\n#-2147483648\n#2147483647\n\n\n\n\n\n\n",
    "#0\n#-1\n#-1\n#-1\n0-0\n\n#-9\n#-1\n#-1\n0\n",
    "\n\n\n\n"
    "9223372036854775807-2147483647\n,,,,,,\n#100000\n-9223372036854775808\n99999999999999999999\n"};

TEST_F(SavedValuesMutation, WhateverWasStoredLoadsAsAPlayableState) {
  engine::LogCapture quiet;
  std::vector<glint_fuzz::ByteVector> seeds;
  for (const std::string& text : kSeeds) seeds.push_back(glint_fuzz::BytesOf(text));
  auto feed = [&](glint_fuzz::Bytes bytes) { return glint_fuzz::FeedSavedValues(driver(), bytes); };
  // What must hold after each load is checked inside (a state the game cannot run from aborts).
  glint_fuzz::FeedMutations(seeds, 200, 41, feed);
}

// The first seed is a plain good state: it reads back as stored.
TEST_F(SavedValuesMutation, AGoodStateReadsBackAsStored) {
  ASSERT_TRUE(glint_fuzz::FeedSavedValues(
      driver(),
      glint_fuzz::Bytes(reinterpret_cast<const std::uint8_t*>(kSeeds[0].data()), kSeeds[0].size())));
  EXPECT_EQ(gamedata::DB::comm->Levs(), 12);
  EXPECT_EQ(gamedata::DB::comm->Gold(), 340);
  EXPECT_EQ(gamedata::DB::star->Star(), 27);
  EXPECT_EQ(gamedata::DB::tool->Get(4), 3);
  EXPECT_EQ(gamedata::DB::rank->rankName(), "Me");
}

}  // namespace
