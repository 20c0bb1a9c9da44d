/*
 * Checks the list helpers, which edit a vector in place in the manner of script arrays, and the
 * dictionary helpers that read and write maps by key. Random picks go through the generator of the
 * current engine runtime, so that test needs a driver, while the others work on plain containers.
 * Sorting finds members by name, which requires them to be registered for the element type before
 * the first sort.
 */
#include "framework/util/list_extensions.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

#include "engine/core/headless_driver.h"
#include "framework/util/dictionary_extensions.h"

namespace {

using qoro::extensions::DictionaryExtensions;
using qoro::extensions::ListExtensions;
using qoro::util::QoArray;

TEST(ListExtensions, SetLengthSpliceShiftPop) {
  std::vector<int> list{1, 2, 3};
  // The list itself is resized and also returned; growing fills with value-initialized elements,
  // here zeros. The next call therefore starts from five elements, not three.
  EXPECT_EQ(ListExtensions::SetLength(list, 5), (std::vector<int>{1, 2, 3, 0, 0}));
  EXPECT_EQ(ListExtensions::SetLength(list, 1), (std::vector<int>{1}));
  std::vector<std::shared_ptr<int>> pointers(1, std::make_shared<int>(1));
  ListExtensions::SetLength(pointers, 2);
  EXPECT_EQ(pointers[1], nullptr);

  std::vector<std::string> letters{"a", "b", "c", "d"};
  // Two elements are taken out from index 1 and returned, and "x" goes into the gap they leave.
  EXPECT_EQ(ListExtensions::splice(letters, 1, 2, {"x"}), (std::vector<std::string>{"b", "c"}));
  EXPECT_EQ(letters, (std::vector<std::string>{"a", "x", "d"}));
  // Index 3 equals the size, so nothing is removed and the new elements are appended.
  EXPECT_EQ(ListExtensions::splice(letters, 3, 0, {"y", "z"}), (std::vector<std::string>{}));
  EXPECT_EQ(letters, (std::vector<std::string>{"a", "x", "d", "y", "z"}));
  EXPECT_EQ(ListExtensions::splice(letters, 0, 5).size(), 5u);
  EXPECT_TRUE(letters.empty());

  std::vector<int> queue{4, 5, 6};
  EXPECT_EQ(ListExtensions::shift(queue), 4);
  EXPECT_EQ(ListExtensions::pop(queue), 6);
  EXPECT_EQ(queue, (std::vector<int>{5}));
}

TEST(ListExtensions, GetRandomDrawsEveryPositionFromTheEngineGenerator) {
  engine::RuntimeOptions options;
  options.seed = 7;
  engine::HeadlessDriver driver(options);
  const std::vector<int> list{10, 20, 30};
  std::set<int> seen;
  std::vector<int> draws;
  // A position that can be drawn is missed by 100 even draws with a chance of about (2/3)^100, and
  // the fixed seed makes the outcome the same on every run.
  for (int i = 0; i < 100; ++i) {
    draws.push_back(ListExtensions::GetRandom(list));
    seen.insert(draws.back());
  }
  EXPECT_EQ(seen, (std::set<int>{10, 20, 30}));
  // A second runtime with the same seed starts the sequence over, although the first driver is
  // still alive.
  engine::HeadlessDriver again(options);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(ListExtensions::GetRandom(list), draws[i]) << "seeded draws repeat";
}

struct Entry {
  int score = 0;
  std::string name;
  int Level() const { return score / 10; }
};

TEST(ListExtensions, SortOnByTextOrByValue) {
  // Names are tied to members per element type. A field is read through its member pointer, a
  // property through a function, so a computed value such as the level can be a sort key too.
  qoro::extensions::SortOnMembers<Entry>::Field("score", &Entry::score);
  qoro::extensions::SortOnMembers<Entry>::Field("name", &Entry::name);
  qoro::extensions::SortOnMembers<Entry>::Property("level", [](const Entry& e) { return e.Level(); });
  auto scores = [](const std::vector<Entry>& list) {
    std::vector<int> out;
    for (const Entry& e : list) out.push_back(e.score);
    return out;
  };
  struct Case {
    const char* what;
    std::function<void(std::vector<Entry>&)> sort;
    std::vector<int> expected;
  };
  // With the scores 10, 15, 100 and 9, text order gives "10", "100", "15", "9", because characters
  // are compared from the left and "1" comes before "9".
  const std::vector<Case> cases = {
      {"text order by default", [](auto& l) { ListExtensions::sortOn(l, "score"); }, {10, 100, 15, 9}},
      {"NUMERIC compares values, largest first",
       [](auto& l) { ListExtensions::sortOn(l, "score", QoArray::NUMERIC); },
       {100, 15, 10, 9}},
      {"CASEINSENSITIVE changes nothing",
       [](auto& l) { ListExtensions::sortOn(l, "score", QoArray::CASEINSENSITIVE); },
       {10, 100, 15, 9}},
      {"second key breaks ties of the first",
       [](auto& l) {
         // Options pair with keys by position: level runs downwards (10, 1, 1, 0), then name runs
         // upwards among the two entries of level 1, which puts score 10 ("a") before 15 ("b").
         ListExtensions::sortOn(l, std::vector<std::string>{"level", "name"},
                                std::vector<int>{QoArray::DESCENDING, 0});
       },
       {100, 10, 15, 9}},
      {"an unknown member ties, so the next key decides",
       [](auto& l) {
         ListExtensions::sortOn(l, std::vector<std::string>{"missing", "score"}, QoArray::NUMERIC);
       },
       {100, 15, 10, 9}},
      {"one option for every key",
       [](auto& l) {
         // The single option also turns the second key round, so within level 1 the score 15 now
         // comes before 10.
         ListExtensions::sortOn(l, std::vector<std::string>{"level", "score"}, QoArray::DESCENDING);
       },
       {100, 15, 10, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Rebuilt for each case, because sorting changes the list and a later case would otherwise
    // start from an ordered one.
    std::vector<Entry> list{{10, "a"}, {15, "b"}, {100, "c"}, {9, "a"}};  // levels 1, 1, 10, 0
    c.sort(list);
    EXPECT_EQ(scores(list), c.expected);
  }
}

TEST(DictionaryExtensions, GetYieldsTheEmptyValueForAMissingKey) {
  std::map<int, int> counts{{1, 5}};
  EXPECT_EQ(DictionaryExtensions::Get(counts, 1), 5);
  EXPECT_EQ(DictionaryExtensions::Get(counts, 2), 0);
  EXPECT_FALSE(counts.contains(2)) << "reading does not add the key";
  DictionaryExtensions::Set(counts, 2, 7);
  // The same call overwrites a key that is present and adds one that is not.
  DictionaryExtensions::Set(counts, 1, 8);
  EXPECT_EQ(counts, (std::map<int, int>{{1, 8}, {2, 7}}));
  std::map<std::string, std::shared_ptr<int>> pointers;
  EXPECT_EQ(DictionaryExtensions::Get(pointers, std::string("none")), nullptr);
}

}  // namespace
