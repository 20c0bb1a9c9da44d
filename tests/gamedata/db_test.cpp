/*
 * Checks the player's saved data from both ends: what the loaded objects report, and what ends up
 * in the key-value store. A test usually puts raw values in the store, builds the objects with
 * DB::Init or constructs one directly, then reads through the getters, the store and the
 * notifications collected in sent. Values have to be stored before the objects are built, because
 * loading is where defaults, range limits and repairs are applied. Restart followed by another
 * DB::Init shows which changes outlive the running objects. The debug flag and the chosen language
 * are static state, so tests that touch them have to put them back.
 */
#include "gamedata/db.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "config/lang/qo_lang.h"
#include "engine/core/log.h"
#include "engine/platform/haptics.h"
#include "support/saved_data_test.h"

namespace {

using gamedata::DB;
using gamedata::DBComm;

class DBTest : public glint_test::SavedDataTest {
 protected:
  // The flag is static and would outlive the test that sets it, making later tests load the debug
  // level instead of the stored one.
  ~DBTest() override { DBComm::debug = false; }
};

TEST_F(DBTest, FirstStartWithAnEmptyStore) {
  DB::Init(runtime());
  EXPECT_EQ(DB::comm->Levs(), 1);
  EXPECT_EQ(DB::comm->Gold(), 0);
  EXPECT_EQ(DB::star->Star(), 0);
  for (int tool = 1; tool <= 4; ++tool) EXPECT_EQ(DB::tool->Get(tool), 1) << "tool " << tool;
  EXPECT_EQ(DB::tool->Get(5), 0);
  EXPECT_TRUE(DB::skin->Check(1));
  for (int skin = 2; skin <= 6; ++skin) EXPECT_FALSE(DB::skin->Check(skin)) << "skin " << skin;
  EXPECT_EQ(DB::skin->GetSkin(), 1);
  EXPECT_TRUE(DB::sets->sound());
  EXPECT_TRUE(DB::sets->vibra());
  EXPECT_TRUE(driver().runtime().Get<engine::Haptics>().active());
  EXPECT_EQ(DB::rank->rankName(), "小菜");
  // The getters above return defaults for absent keys, so only HasKey can tell a value that was
  // written from one that was merely assumed.
  EXPECT_TRUE(store().HasKey("glint_box_SetVibra"));
  EXPECT_EQ(store().GetInt("glint_box_SetVibra", -1), 1);
  EXPECT_FALSE(store().HasKey("glint_box_levs")) << "only the vibration switch is written at start";
}

TEST_F(DBTest, AStoredVibrationOtherThanOneIsOffAndWrittenBack) {
  struct Case {
    int stored;
    bool on;
  } cases[] = {{2, false}, {0, false}, {-1, false}, {1, true}};
  // DB::Init runs again for each row on the same runtime, so a repeated Init must pick up the new
  // stored value and switch the haptics to match.
  for (const Case& c : cases) {
    store().SetInt("glint_box_SetVibra", c.stored);
    DB::Init(runtime());
    EXPECT_EQ(DB::sets->vibra(), c.on) << c.stored;
    EXPECT_EQ(driver().runtime().Get<engine::Haptics>().active(), c.on) << c.stored;
    EXPECT_EQ(store().GetInt("glint_box_SetVibra", -1), c.on ? 1 : 0) << c.stored;
  }
}

TEST_F(DBTest, EveryChangeIsWrittenAtOnceAndNotified) {
  DB::Init(runtime());
  sent.clear();
  DB::comm->UpLevs();
  DB::comm->GoldChange(30);
  DB::star->StarChange(1500);
  DB::tool->Change(3, -1);
  DB::tool->Change(7, 2);
  DB::skin->AddSkin(4);
  DB::skin->ChangSkin(4);
  DB::sets->SetSound(0);
  DB::sets->SetVibra(0);
  DB::rank->SetName("玩家 42");
  DB::comm->SetGuide();
  DB::comm->SetPriv(9);

  // The order matters as well as the content. SetSound sends two messages, one for music and one
  // for voice, while UpLevs, SetVibra, SetName, SetGuide and SetPriv send none.
  EXPECT_EQ(sent, (std::vector<std::string>{"GOLD_CHANGE(30)", "STAR_CHANGE(1500)", "TOOL_CHANGE(3,-1)",
                                            "TOOL_CHANGE(7,2)", "SKIN_GETS(4)", "CHANGE_SKIN()",
                                            "SET_MUSIC_VOLUME(0)", "SET_VOICE_VOLUME(0)"}));
  EXPECT_EQ(DB::tool->Get(3), 0);
  EXPECT_FALSE(driver().runtime().Get<engine::Haptics>().active());

  struct IntKey {
    const char* key;
    int value;
  } ints[] = {{"glint_box_levs", 2},     {"glint_box_gold", 30}, {"glint_box_star", 1500},
              {"glint_box_Tool3", 0},    {"glint_box_Tool7", 2}, {"glint_box_SetSound", 0},
              {"glint_box_SetVibra", 0}, {"glint_box_guide", 1}, {"glint_box_Privacy", 9}};
  // The fallback of -100 matches no expected value, so a key that was never written fails here.
  for (const IntKey& k : ints) EXPECT_EQ(store().GetInt(k.key, -100), k.value) << k.key;
  // The first entry is the skin in use and entry n after it tells whether skin n is owned: skin 4
  // is in use, skins 1 and 4 are owned.
  EXPECT_EQ(store().GetString("glint_box_Skin"), "4-1-0-0-1-0-0");
  EXPECT_EQ(store().GetString("glint_box_RankName"), "玩家 42");

  Restart();
  DB::Init(runtime());
  EXPECT_EQ(DB::comm->Levs(), 2);
  EXPECT_EQ(DB::comm->Gold(), 30);
  EXPECT_EQ(DB::comm->Guide(), 1);
  EXPECT_EQ(DB::comm->Priv(), 9);
  EXPECT_EQ(DB::star->Star(), 1500);
  EXPECT_EQ(DB::tool->Tool3(), 0);
  EXPECT_EQ(DB::skin->GetSkin(), 4);
  EXPECT_TRUE(DB::skin->Check(4));
  EXPECT_FALSE(DB::sets->sound());
  EXPECT_FALSE(DB::sets->vibra());
  EXPECT_EQ(DB::rank->rankName(), "玩家 42");
}

// Until a name is typed the player goes by the edition's default; a typed name, even the
// Chinese default typed by hand, stays as typed in either edition.
TEST_F(DBTest, TheDefaultNameFollowsTheEditionATypedOneStaysAsTyped) {
  using qoro::lang::QoLang;
  DB::Init(runtime());
  EXPECT_EQ(DB::rank->rankName(), "小菜");
  QoLang::Use(runtime(), QoLang::EN);
  EXPECT_EQ(DB::rank->rankName(), "Rookie");
  EXPECT_FALSE(store().HasKey("glint_box_RankName")) << "a default is never saved";
  // The first name equals the Chinese default, so it would turn into "Rookie" under EN if typed
  // names were recognised by comparing them with the default.
  for (const char* typed : {"小菜", "Zoë"}) {
    DB::rank->SetName(typed);
    for (const char* lang : {QoLang::CN, QoLang::EN}) {
      QoLang::Use(runtime(), lang);
      EXPECT_EQ(DB::rank->rankName(), typed) << lang;
    }
  }
  Restart();
  DB::Init(runtime());
  QoLang::Use(runtime(), QoLang::EN);
  EXPECT_EQ(DB::rank->rankName(), "Zoë");
  QoLang::Reset();
}

TEST_F(DBTest, StarBoxesCostMoreAfterTheThird) {
  store().SetInt("glint_box_star", 5000);
  // boxn counts boxes already opened. With 2 opened the third costs 1000, and from 3 on the price
  // is 2000, so 5000 stars go to 4000 and then 2000.
  store().SetInt("glint_box_boxn", 2);
  DB::Init(runtime());
  EXPECT_EQ(DB::star->GetBoxsStar(), 1000);
  DB::star->OpenBoxs();
  EXPECT_EQ(DB::star->Star(), 4000);
  EXPECT_EQ(store().GetInt("glint_box_boxn"), 3);
  EXPECT_EQ(DB::star->GetBoxsStar(), 2000);
  DB::star->OpenBoxs();
  EXPECT_EQ(store().GetInt("glint_box_star"), 2000);
  EXPECT_EQ(sent, (std::vector<std::string>{"STAR_CHANGE(-1000)", "STAR_CHANGE(-2000)"}));
}

TEST_F(DBTest, LockAndChestProgressByLevel) {
  // Each pair is progress and length within the current stretch. Chests come every 5 levels up to
  // level 10, then every 10: level 8 gives (8 - 1) % 5 = 2 of 5, level 20 gives 19 % 10 = 9 of 10.
  // Lock stretches vary in length, such as levels 6 to 7 and 8 to 10, and from level 63 the rows
  // show a full 1 of 1.
  struct Case {
    int level;
    std::pair<int, int> lock, boxs;
  } cases[] = {
      {1, {0, 1}, {0, 5}},   {5, {0, 1}, {4, 5}},   {6, {0, 2}, {0, 5}},    {7, {1, 2}, {1, 5}},
      {8, {0, 3}, {2, 5}},   {10, {2, 3}, {4, 5}},  {11, {0, 2}, {0, 10}},  {20, {2, 3}, {9, 10}},
      {62, {1, 2}, {1, 10}}, {63, {1, 1}, {2, 10}}, {300, {1, 1}, {9, 10}},
  };
  for (const Case& c : cases) {
    store().SetInt("glint_box_levs", c.level);
    DBComm comm(runtime());
    EXPECT_EQ(comm.GetLock(), c.lock) << "level " << c.level;
    EXPECT_EQ(comm.GetBoxs(), c.boxs) << "level " << c.level;
  }
}

TEST_F(DBTest, DebugLevelStaysInMemory) {
  store().SetInt("glint_box_levs", 30);
  DBComm::debug = true;
  DB::Init(runtime());
  EXPECT_EQ(DB::comm->Levs(), 5);
  EXPECT_EQ(store().GetInt("glint_box_levs"), 30);
  // Loading leaves the stored 30 alone, but the next level-up saves the in-memory level plus one,
  // 5 + 1 = 6, over it.
  DB::comm->UpLevs();
  EXPECT_EQ(store().GetInt("glint_box_levs"), 6);
}

// A damaged skin string reads as the default where it is bad, and stays stored as it was
// until the player changes a skin.
TEST_F(DBTest, DamagedSkinStringsReadAsTheDefaultWhereBad) {
  // Repair works entry by entry: a bad entry takes its own default, missing ones are filled up to
  // seven, and good neighbours are kept. An eighth entry is kept without an error.
  struct Case {
    const char* stored;
    std::vector<int> list;
  } cases[] = {
      {"3-1-x-1-0-0-0", {3, 1, 0, 1, 0, 0, 0}},
      {"2-1-1", {2, 1, 1, 0, 0, 0, 0}},
      {"", {1, 1, 0, 0, 0, 0, 0}},
      {"garbage", {1, 1, 0, 0, 0, 0, 0}},
      {"1-1-0-0-0-0-0-1", {1, 1, 0, 0, 0, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    store().SetString("glint_box_Skin", c.stored);
    engine::LogCapture log;
    gamedata::DBSkin skin(runtime());
    EXPECT_EQ(skin.GetList(), c.list) << c.stored;
    // One load logs a single error however many entries were bad.
    EXPECT_EQ(log.Count(engine::LogLevel::kError, "glint_box_Skin"), c.list.size() == 7 ? 1 : 0) << c.stored;
    EXPECT_FALSE(skin.Check(6)) << c.stored;
    EXPECT_EQ(store().GetString("glint_box_Skin"), c.stored);
  }
  store().SetString("glint_box_Skin", "2-1");
  gamedata::DBSkin skin(runtime());
  // Changing a skin saves the whole repaired list, so the two stored entries become seven.
  skin.ChangSkin(1);
  EXPECT_EQ(store().GetString("glint_box_Skin"), "1-1-0-0-0-0-0");
}

// A skin in use beyond the list would send the screens looking for pictures there are none of.
TEST_F(DBTest, ASavedSkinInUseOutsideTheListReadsAsSkinOne) {
  // The list has seven entries, indexes 0 to 6, so 7 is the first number past the last skin, and 0
  // is the in-use slot itself.
  for (const char* stored : {"9-1-0-0-0-0-0", "0-1-1-0-0-0-0", "7-1-1-1-1-1-1"}) {
    store().SetString("glint_box_Skin", stored);
    engine::LogCapture log;
    gamedata::DBSkin skin(runtime());
    EXPECT_EQ(skin.GetSkin(), 1) << stored;
    EXPECT_EQ(log.Count(engine::LogLevel::kError, "glint_box_Skin"), 1) << stored;
  }
}

// Skin 0 is the in-use entry, no skin: refused while playing as it is on load.
TEST_F(DBTest, SkinNumbersOutsideTheListAreRefused) {
  DB::Init(runtime());
  for (int skin : {-1, 0, 7}) {
    engine::LogCapture log;
    EXPECT_FALSE(DB::skin->Check(skin)) << skin;
    DB::skin->AddSkin(skin);
    DB::skin->ChangSkin(skin);
    // Check, AddSkin and ChangSkin log one error each, which makes three.
    EXPECT_EQ(log.Count(engine::LogLevel::kError, "DBSkin"), 3) << skin;
    EXPECT_EQ(DB::skin->GetSkin(), 1) << skin;
  }
  EXPECT_FALSE(store().HasKey("glint_box_Skin"));
  // Skin 2 was not added first: ChangSkin accepts a number inside the list without requiring
  // ownership.
  DB::skin->ChangSkin(2);
  gamedata::DBSkin reloaded(runtime());
  EXPECT_EQ(reloaded.GetSkin(), 2) << "what play accepts, the next start keeps";
}

TEST_F(DBTest, SavedCountsOutsideTheirRangeReadInsideIt) {
  struct Case {
    const char* key;
    int saved;
    // The getter runs after DB::Init, so it reads the objects built from this row's value.
    int (*read)();
    int expected;
  };
  const Case cases[] = {
      {"glint_box_levs", 0, [] { return DB::comm->Levs(); }, 1},
      {"glint_box_levs", -5, [] { return DB::comm->Levs(); }, 1},
      {"glint_box_levs", std::numeric_limits<int>::min(), [] { return DB::comm->Levs(); }, 1},
      {"glint_box_gold", -40, [] { return DB::comm->Gold(); }, 0},
      {"glint_box_star", -1, [] { return DB::star->Star(); }, 0},
      {"glint_box_Tool3", -2, [] { return DB::tool->Get(3); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.saved));
    store().SetInt(c.key, c.saved);
    engine::LogCapture log;
    DB::Init(runtime());
    EXPECT_EQ(c.read(), c.expected);
    EXPECT_EQ(
        log.Count(engine::LogLevel::kError, std::string("\"") + c.key + "\" = " + std::to_string(c.saved)),
        1);
    // Leaves the next row's Init with just one value out of range.
    store().DeleteKey(c.key);
  }
}

TEST_F(DBTest, ArithmeticOnSavedCountsStopsAtTheIntLimits) {
  constexpr int kMax = std::numeric_limits<int>::max();
  store().SetInt("glint_box_levs", kMax);
  store().SetInt("glint_box_gold", kMax - 1);
  store().SetInt("glint_box_star", kMax);
  store().SetInt("glint_box_boxn", kMax);
  store().SetInt("glint_box_Tool2", kMax);
  DB::Init(runtime());
  DB::comm->UpLevs();
  DB::comm->GoldChange(10);
  DB::star->StarChange(kMax);
  DB::tool->Change(2, 1);
  EXPECT_EQ(DB::comm->Levs(), kMax);
  EXPECT_EQ(DB::comm->Gold(), kMax);
  EXPECT_EQ(DB::star->Star(), kMax);
  EXPECT_EQ(DB::tool->Get(2), kMax);
  EXPECT_EQ(store().GetInt("glint_box_levs"), kMax);
  // The box count is already at the limit and stays there, while the price of 2000 is still taken.
  DB::star->OpenBoxs();
  EXPECT_EQ(store().GetInt("glint_box_boxn"), kMax);
  EXPECT_EQ(DB::star->Star(), kMax - 2000);
  // The first change gives (kMax - 2000) + min = -2001, which still fits; the second would pass
  // the lower limit and stops at it. Stars can therefore go negative during play, although a
  // negative saved count loads as 0.
  DB::star->StarChange(std::numeric_limits<int>::min());
  DB::star->StarChange(std::numeric_limits<int>::min());
  EXPECT_EQ(DB::star->Star(), std::numeric_limits<int>::min());
}

}  // namespace
