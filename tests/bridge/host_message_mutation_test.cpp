/*
 * Feeds the bridge the plain seeds, one deeply nested text and 3000 random mutations of the seeds,
 * then checks that a watched video still pays. One HostMessageFuzz lives through the whole run, so
 * damage done by an early input can still surface later. Surviving is the main check; the payment
 * at the end shows that the bridge still works.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/bridge/host_message_fuzz.h"

namespace {

// The seeds of tests/fuzz/host_message_corpus, and pieces of JSON to splice in.
const std::vector<std::string> kSeeds = {R"({"cmd":"8","flag":"1"})",
                                         R"({"cmd":"8","flag":"0"})",
                                         R"({"cmd":"8"})",
                                         "null",
                                         R"({"cmd":"7"})",
                                         R"({"cmd":8,"flag":"1"})",
                                         R"(["8"])",
                                         R"({"cmd":"8","flag":"1","pad":"\u89c6"})",
                                         R"({"cmd":"-6","flag":{"a":[1,2]}})",
                                         R"({"flag":"1"})"};
// Among these are a number too large for a double, a lone surrogate and a byte that is not valid
// UTF-8. The zero byte needs the counted constructor, since the literal "\0" would give an empty
// string.
const std::vector<std::string> kTokens = {"{",
                                          "}",
                                          "[",
                                          "]",
                                          "\"",
                                          ":",
                                          ",",
                                          "null",
                                          "true",
                                          "1e999",
                                          "\\u",
                                          "\\ud800",
                                          "\xff",
                                          std::string(1, '\0'),
                                          "\"cmd\":\"8\"",
                                          "[[[[[[[["};

// Seeded mutations (flips, inserts, deletions, token and seed splices) where libFuzzer is not at
// hand: the same handler, the same fixture, a fixed number of inputs.
std::string Mutate(std::mt19937& random, std::string text) {
  // n must be at least 1, because zero would wrap n - 1 to the largest size_t.
  auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
  const int edits = 1 + static_cast<int>(pick(4));
  for (int e = 0; e < edits; ++e) {
    // May equal text.size(), which suits an insert at the end; flips and deletions clamp it. For
    // the text null it runs from 0 to 4, and a flip at 4 hits index 3.
    const std::size_t at = text.empty() ? 0 : pick(text.size() + 1);
    switch (pick(5)) {
      case 0:
        // Flips a single bit: bit 0 turns '1' into '0'.
        if (!text.empty()) text[std::min(at, text.size() - 1)] ^= static_cast<char>(1u << pick(8));
        break;
      case 1:
        text.insert(at, 1, static_cast<char>(pick(256)));
        break;
      case 2:
        if (!text.empty()) text.erase(std::min(at, text.size() - 1), 1 + pick(4));
        break;
      case 3:
        text.insert(at, kTokens[pick(kTokens.size())]);
        break;
      default:
        text.insert(at, kSeeds[pick(kSeeds.size())]);
        break;
    }
  }
  return text;
}

TEST(HostMessageMutation, TheHandlerSurvivesMutatedMessagesAndStillPays) {
  glint_test::HostMessageFuzz fuzz;
  // Fixed, so a failing run repeats with the same standard library; another may map the
  // generator's numbers differently.
  std::mt19937 random(20240611);
  for (const std::string& seed : kSeeds) {
    fuzz.Feed(reinterpret_cast<const std::uint8_t*>(seed.data()), seed.size());
  }
  // Under the 4096-byte limit, so the nesting reaches the parser instead of being refused for its
  // length.
  std::string deep(3000, '[');
  fuzz.Feed(reinterpret_cast<const std::uint8_t*>(deep.data()), deep.size());
  for (int i = 0; i < 3000; ++i) {
    std::string text = Mutate(random, kSeeds[i % kSeeds.size()]);
    fuzz.Feed(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  }
  const int before = fuzz.paid();
  const std::string watched = R"({"cmd":"8","flag":"1"})";
  // Feed runs more than a second of frames on each 64th call, so 64 calls in a row include one
  // such stretch, in which delayed rewards fall due.
  for (int i = 0; i < 64; ++i)
    fuzz.Feed(reinterpret_cast<const std::uint8_t*>(watched.data()), watched.size());
  EXPECT_GT(fuzz.paid(), before) << "the bridge still pays a watched video";
}

}  // namespace
