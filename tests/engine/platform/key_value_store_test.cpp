/*
 * Exercises the saved key and value store against real files in temporary folders. Tests write
 * through one store, close it by ending its scope, and open another on the same file to see what
 * lasted. Raw SQL and raw bytes are used to put the file into states the store would not write
 * itself, and captured log lines show which problems were reported and how often. The later tests
 * cover grouped writes, the store owned by the runtime, and files that have to be moved out of the
 * way.
 */
#include "engine/platform/key_value_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/headless_driver.h"
#include "engine/core/log.h"
#include "support/temp_folder.h"

namespace {

using engine::KeyValueStore;
using engine::LogCapture;
using engine::LogLevel;
using glint_test::TempFolder;
namespace fs = std::filesystem;

engine::RuntimeOptions WithDataDir(const fs::path& data_dir) {
  engine::RuntimeOptions options;
  options.data_dir = data_dir.string();
  return options;
}

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  // The iterator pair reads every byte, line ends and NULs included. A file that cannot be opened
  // gives an empty string.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
  // Replaces the old content. The unnamed stream closes at the end of this statement, so the bytes
  // are written out before the function returns.
  std::ofstream(file, std::ios::binary) << bytes;
}

// Changes the file behind the store's back, creating it if it is missing. Call it with no store
// open on the file, so that the next one to open finds the change.
void RunSql(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  // Copied before sqlite3_free releases it. The result is asserted last, so the handle is closed
  // even when the SQL fails.
  std::string message = error ? error : "";
  sqlite3_free(error);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << message;
}

// Finds damaged files the store has renamed, by the mark in their names. Folder order is
// unspecified, so callers should rely on the count or on there being a single entry.
std::vector<fs::path> SetAside(const TempFolder& folder) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder.path())) {
    if (entry.path().filename().string().find(".damaged-") != std::string::npos)
      found.push_back(entry.path());
  }
  return found;
}

TEST(KeyValueStore, ValuesComeBackAfterReopeningExactlyAsWritten) {
  TempFolder folder;
  const std::pair<const char*, std::int32_t> ints[] = {{"glint_box_gold", 0},
                                                       {"glint_box_levs", 1},
                                                       {"negative", -42},
                                                       {"min", std::numeric_limits<std::int32_t>::min()},
                                                       {"max", std::numeric_limits<std::int32_t>::max()}};
  // Covers non-ASCII text, an empty value that must differ from an absent key, quotes and SQL that
  // must be stored as plain text, and NUL bytes. The explicit lengths 7 and 3 keep the part after
  // the NUL, which a plain literal would lose.
  const std::pair<std::string, std::string> strings[] = {
      {"glint_box_RankName", "小菜"},
      {"glint_box_power", "1700000000-5"},
      {"empty", ""},
      {"quote's \"key\"", "'); DROP TABLE entries; --"},
      {std::string("nul\0key", 7), std::string("a\0b", 3)},
  };
  {
    // The scope closes this store before the second one opens, so the values below come from the
    // file and not from memory.
    KeyValueStore store(folder / "s.sqlite");
    for (auto [key, value] : ints) ASSERT_TRUE(store.SetInt(key, value));
    for (const auto& [key, value] : strings) ASSERT_TRUE(store.SetString(key, value));
  }
  LogCapture log;
  KeyValueStore store(folder / "s.sqlite");
  for (auto [key, value] : ints) {
    EXPECT_TRUE(store.HasKey(key)) << key;
    // 77 is none of the written values, so a read that fell back would show up.
    EXPECT_EQ(store.GetInt(key, 77), value) << key;
  }
  for (const auto& [key, value] : strings) EXPECT_EQ(store.GetString(key, "fallback"), value) << key;
  EXPECT_EQ(log.Count(LogLevel::kError), 0);
}

TEST(KeyValueStore, AbsentKeysReadAsTheFallback) {
  TempFolder folder;
  KeyValueStore store(folder / "s.sqlite");
  EXPECT_FALSE(store.HasKey("glint_box_Tool1"));
  EXPECT_EQ(store.GetInt("glint_box_Tool1", 1), 1);
  EXPECT_EQ(store.GetInt("glint_box_Tool1"), 0);
  EXPECT_EQ(store.GetString("glint_box_Skin", "1-1-0-0-0-0-0"), "1-1-0-0-0-0-0");
}

TEST(KeyValueStore, AKeyHoldsOneKindAndTheOtherKindReadsAsTheFallback) {
  TempFolder folder;
  KeyValueStore store(folder / "s.sqlite");
  store.SetInt("k", 5);
  {
    LogCapture log;
    // Read twice on purpose: both reads give the fallback, but the mismatch is logged once.
    EXPECT_EQ(store.GetString("k", "none"), "none");
    EXPECT_EQ(store.GetString("k", "none"), "none");
    EXPECT_EQ(log.Count(LogLevel::kError, "'k' holds an integer, not text; reading \"none\""), 1);
  }
  EXPECT_EQ(store.GetInt("k", -1), 5);

  // Writing the other kind replaces the entry. The text "12" is not turned into a number, so
  // GetInt gives its fallback of -1.
  store.SetString("k", "12");
  EXPECT_TRUE(store.HasKey("k"));
  EXPECT_EQ(store.GetInt("k", -1), -1);
  EXPECT_EQ(store.GetString("k", "none"), "12");

  store.SetInt("k", 6);
  EXPECT_EQ(store.GetInt("k", -1), 6);
  EXPECT_EQ(store.GetString("k", "none"), "none");
}

TEST(KeyValueStore, AStoredIntegerOutsideTheIntRangeReadsAsTheFallbackWithAnError) {
  TempFolder folder;
  { KeyValueStore store(folder / "s.sqlite"); }
  // The store opened and closed above has made the table. The value is 2^40, far above the 32-bit
  // maximum of 2147483647, so it must be refused and not cut down to its low bits, which are all
  // zero.
  RunSql(folder / "s.sqlite", "INSERT INTO entries VALUES ('glint_box_gold', 1099511627776)");
  KeyValueStore store(folder / "s.sqlite");
  LogCapture log;
  EXPECT_EQ(store.GetInt("glint_box_gold", 7), 7);
  EXPECT_EQ(log.Count(LogLevel::kError, "glint_box_gold"), 1);
}

TEST(KeyValueStore, AValueOfAKindTheTableRefusesCostsOnlyItsOwnKey) {
  TempFolder folder;
  const fs::path file = folder / "s.sqlite";
  {
    KeyValueStore store(file);
    store.SetInt("glint_box_gold", 40);
    store.SetString("glint_box_RankName", "Ann");
  }
  // What another tool or a damaged write could leave: a REAL and a BLOB where integers belong.
  RunSql(file,
         "PRAGMA ignore_check_constraints = ON;"
         "INSERT INTO entries VALUES ('glint_box_levs', 12.5), ('glint_box_star', x'0102')");
  LogCapture log;
  KeyValueStore store(file);
  // Opening neither complains nor sets the file aside; the odd values are reported only when their
  // own keys are read.
  EXPECT_EQ(log.Count(LogLevel::kError), 0);
  EXPECT_TRUE(SetAside(folder).empty());
  EXPECT_EQ(store.GetInt("glint_box_gold"), 40);
  EXPECT_EQ(store.GetString("glint_box_RankName"), "Ann");
  struct Case {
    const char* key;
    const char* logged;
  };
  for (const Case& c :
       {Case{"glint_box_levs", "'glint_box_levs' holds a real number, not an integer; reading 1"},
        Case{"glint_box_star", "'glint_box_star' holds a blob, not an integer; reading 1"}}) {
    SCOPED_TRACE(c.key);
    // Drops the previous key's line, so the two reads below must add exactly one line between
    // them.
    log.Clear();
    EXPECT_EQ(store.GetInt(c.key, 1), 1);
    EXPECT_EQ(store.GetInt(c.key, 1), 1);
    EXPECT_EQ(log.Count(LogLevel::kError), 1);
    EXPECT_EQ(log.Count(LogLevel::kError, c.logged), 1);
  }
  // Writing the key mends it.
  EXPECT_TRUE(store.SetInt("glint_box_levs", 13));
  EXPECT_EQ(store.GetInt("glint_box_levs"), 13);
}

// Runs `body` in a child process as a user that cannot write what the test made read-only
// (root writes anything, so a root test run drops to "nobody" there); passes when it returns true.
void AsUnprivilegedUser(const std::function<bool()>& body) {
  // The body runs in a child process, so changes it makes to variables are lost to the caller.
  // Only the exit code comes back: 0 for true, 1 for false, 2 if the user could not be changed.
  EXPECT_EXIT(
      {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) std::_Exit(2);
        std::_Exit(body() ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(KeyValueStore, ASaveThatCannotBeWrittenIsLoadedAndEachFailingKeyLoggedOnce) {
  TempFolder folder;
  const fs::path file = folder / "s.sqlite";
  {
    KeyValueStore store(file);
    store.SetInt("glint_box_levs", 12);
    store.SetString("glint_box_RankName", "Ann");
  }
  ::chmod(file.c_str(), 0444);
  ::chmod(folder.path().c_str(), 0555);
  // Results are gathered in booleans because a failed EXPECT in the child would not be counted in
  // the parent.
  AsUnprivilegedUser([&] {
    LogCapture log;
    KeyValueStore store(file);
    const bool opened =
        log.Count(LogLevel::kError) == 1 && log.Count(LogLevel::kError, "cannot be written") == 1;
    const bool loaded = store.path() == file && store.GetInt("glint_box_levs") == 12 &&
                        store.GetString("glint_box_RankName") == "Ann";
    log.Clear();
    // Three refused writes over two keys give two log lines: the second failure on
    // "glint_box_levs" stays silent.
    const bool refused = !store.SetInt("glint_box_levs", 13) && !store.SetInt("glint_box_levs", 14) &&
                         !store.SetString("glint_box_RankName", "Bo");
    const bool logged = log.Count(LogLevel::kError) == 2 &&
                        log.Count(LogLevel::kError, "'glint_box_levs'") == 1 &&
                        log.Count(LogLevel::kError, "'glint_box_RankName'") == 1;
    if (!(opened && loaded && refused && logged)) {
      // Shows the child's log on stderr, since the exit code alone does not tell which check
      // failed.
      for (const auto& line : log.lines()) fprintf(stderr, "%s\n", line.text.c_str());
    }
    return opened && loaded && refused && logged;
  });
  ::chmod(folder.path().c_str(), 0755);
  // A save that is merely read-only is not treated as damaged, so it stays in place with its old
  // value of 12.
  EXPECT_TRUE(SetAside(folder).empty());
  EXPECT_EQ(KeyValueStore(file).GetInt("glint_box_levs"), 12);
}

TEST(KeyValueStore, DeleteKeyAndDeleteAllLastAcrossReopening) {
  TempFolder folder;
  {
    KeyValueStore store(folder / "s.sqlite");
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.SetString("c", "3");
    EXPECT_TRUE(store.DeleteKey("a"));
    // Deleting a key that does not exist counts as success.
    EXPECT_TRUE(store.DeleteKey("never-there"));
  }
  {
    KeyValueStore store(folder / "s.sqlite");
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("b"), 2);
    EXPECT_TRUE(store.DeleteAll());
  }
  KeyValueStore store(folder / "s.sqlite");
  EXPECT_FALSE(store.HasKey("b"));
  EXPECT_FALSE(store.HasKey("c"));
}

// The browser copies the file to lasting storage on this signal: it must come once for each
// write that reached the file, and never while a group is still open.
TEST(KeyValueStore, SaysWhenWritesReachTheFileAndOnlyThen) {
  TempFolder folder;
  KeyValueStore store(folder / "s.sqlite");
  int committed = 0;
  store.SetOnCommitted([&committed] { ++committed; });
  // Outside a group each write is committed by itself, so two writes give two signals.
  store.SetInt("a", 1);
  store.SetString("b", "x");
  EXPECT_EQ(committed, 2);
  {
    KeyValueStore::Group outer(store);
    store.SetInt("a", 2);
    {
      // Closing the inner group commits nothing. Both changes reach the file when the outer group
      // ends, which gives one signal and takes the count from 2 to 3.
      KeyValueStore::Group inner(store);
      store.DeleteKey("b");
    }
    EXPECT_EQ(committed, 2) << "nothing reached the file while the outer group is open";
  }
  EXPECT_EQ(committed, 3);
  // An empty Begin and Commit pair still gives a signal.
  store.Begin();
  store.Commit();
  EXPECT_EQ(committed, 4);
  LogCapture log;
  EXPECT_FALSE(store.Commit());  // without a Begin: nothing was written
  EXPECT_EQ(committed, 4);
}

TEST(KeyValueStore, TheRuntimeStoreLivesInTheDataFolder) {
  TempFolder folder;
  // Neither folder exists yet, so the runtime has to create both levels.
  fs::path data = folder / "nested/data";
  {
    // The first driver must be gone before the second starts, so that the value of 4 can only come
    // from the file.
    engine::HeadlessDriver driver(WithDataDir(data));
    auto& store = KeyValueStore::Current();
    EXPECT_EQ(&store, &driver.runtime().Get<KeyValueStore>());
    EXPECT_EQ(store.path(), data / KeyValueStore::kFileName);
    store.SetInt("glint_box_levs", 4);
  }
  engine::HeadlessDriver driver(WithDataDir(data));
  EXPECT_EQ(driver.runtime().Get<KeyValueStore>().GetInt("glint_box_levs", 1), 4);
}

TEST(KeyValueStore, WithoutAFolderItKeepsValuesInMemoryForTheRun) {
  TempFolder folder;
  // A plain file sits where the data folder's parent should be, so the folder cannot be made. The
  // store then reports an empty path and still accepts writes.
  WriteBytes(folder / "plain-file", "x");
  LogCapture log;
  engine::HeadlessDriver driver(WithDataDir(folder / "plain-file/data"));
  auto& store = driver.runtime().Get<KeyValueStore>();
  EXPECT_EQ(log.Count(LogLevel::kError), 1);
  EXPECT_TRUE(log.Contains("plain-file/data"));
  EXPECT_TRUE(store.path().empty());
  EXPECT_TRUE(store.SetInt("glint_box_star", 30));
  EXPECT_EQ(store.GetInt("glint_box_star"), 30);
}

// A store file that is not ours, made next to where the store expects its own.
struct Foreign {
  const char* what;
  // A plain function pointer, so the lambdas below cannot capture anything. Each one must leave
  // the file closed, because the test reads its bytes next.
  void (*make)(const fs::path& file);
  const char* logged;  // part of the reason the error gives
};

const Foreign kForeignFiles[] = {
    {"not SQLite at all",
     [](const fs::path& file) { WriteBytes(file, "{\"gold\": 10}\nthis is a save from something else\n"); },
     "not a database"},
    {"SQLite of another program",
     [](const fs::path& file) {
       RunSql(file, "CREATE TABLE scores (name TEXT, points INT); INSERT INTO scores VALUES ('a', 1);");
     },
     "application id"},
    {"our layout at a newer version",
     [](const fs::path& file) {
       {
         KeyValueStore store(file);
         store.SetInt("glint_box_gold", 9);
       }
       RunSql(file, "PRAGMA user_version = 2");
     },
     "layout version 2"},
    {"our id without our table",
     [](const fs::path& file) {
       {
         KeyValueStore store(file);
         store.SetInt("glint_box_gold", 9);
       }
       RunSql(file, "DROP TABLE entries; CREATE TABLE entries (key TEXT, amount INT)");
     },
     "no table 'entries'"},
    {"our file with a garbled page",
     [](const fs::path& file) {
       {
         KeyValueStore store(file);
         // The text alone is 400 * 60 = 24000 bytes, enough to pass the size check of 3 * 4096 =
         // 12288 below.
         for (int i = 0; i < 400; ++i)
           store.SetString("glint_box_key" + std::to_string(i), std::string(60, 'v'));
       }
       std::string bytes = ReadBytes(file);
       ASSERT_GT(bytes.size(), 3 * 4096u);
       // Overwrites bytes 4104 to 8191. The first 4096 bytes, which hold SQLite's file header,
       // stay intact, so the file still opens as a database and the damage is left for the
       // integrity check to find.
       for (std::size_t i = 4096 + 8; i < 2 * 4096; ++i) bytes[i] = static_cast<char>(0xA5 ^ i);
       WriteBytes(file, bytes);
     },
     "integrity check"},
};

TEST(KeyValueStore, AFileThatIsNotOursIsSetAsideAndPlayStartsFromDefaults) {
  for (const Foreign& foreign : kForeignFiles) {
    SCOPED_TRACE(foreign.what);
    TempFolder folder;
    fs::path file = folder / "s.sqlite";
    foreign.make(file);
    // Taken before the store touches the file, to prove later that the set-aside copy is the same
    // byte for byte.
    const std::string original = ReadBytes(file);

    LogCapture log;
    {
      KeyValueStore store(file);
      // One error in all, and both the path and the reason are found once, so the same line
      // carries the two.
      EXPECT_EQ(log.Count(LogLevel::kError), 1);
      EXPECT_EQ(log.Count(LogLevel::kError, file.string()), 1);
      EXPECT_EQ(log.Count(LogLevel::kError, foreign.logged), 1);
      EXPECT_EQ(store.path(), file);
      EXPECT_FALSE(store.HasKey("glint_box_gold"));
      EXPECT_FALSE(store.HasKey("glint_box_key7"));
      EXPECT_TRUE(store.SetInt("glint_box_gold", 3));
    }

    auto aside = SetAside(folder);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadBytes(aside[0]), original);

    log.Clear();
    // The replacement must be accepted as the store's own: the value of 3 is there, nothing is
    // logged and no second file is set aside.
    KeyValueStore again(file);
    EXPECT_EQ(again.GetInt("glint_box_gold"), 3);
    EXPECT_EQ(log.Count(LogLevel::kError), 0);
    EXPECT_EQ(SetAside(folder).size(), 1u);
  }
}

TEST(KeyValueStore, AnEmptyFileIsTakenAsANewStore) {
  TempFolder folder;
  // SQLite treats a file of zero length as a new database, so it is neither an error nor damage.
  WriteBytes(folder / "s.sqlite", "");
  LogCapture log;
  KeyValueStore store(folder / "s.sqlite");
  EXPECT_TRUE(store.SetInt("glint_box_levs", 2));
  EXPECT_EQ(store.GetInt("glint_box_levs"), 2);
  EXPECT_EQ(log.Count(LogLevel::kError), 0);
  EXPECT_TRUE(SetAside(folder).empty());
}

}  // namespace
