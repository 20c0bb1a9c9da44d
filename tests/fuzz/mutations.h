#pragma once

// Seeded mutations of real files, for the builds without libFuzzer: bit flips, inserted and
// deleted bytes, copied runs, JSON tokens and interesting numbers, each input a few edits from
// a seed. The same seed gives the same inputs.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "fuzz/engine_inputs.h"

namespace glint_fuzz {

using ByteVector = std::vector<std::uint8_t>;

// Takes the bytes by value, so the caller's seed stays intact for later rounds, and the generator
// by reference, so each call goes on where the last one stopped. Every edit works on the result of
// the one before, and the result may be empty or longer than the seed.
inline ByteVector Mutate(std::mt19937& random, ByteVector bytes) {
  static const std::vector<std::string> tokens = {"{",
                                                  "}",
                                                  "[",
                                                  "]",
                                                  "\"",
                                                  ":",
                                                  ",",
                                                  "null",
                                                  "true",
                                                  "-1",
                                                  "0",
                                                  "1e39",
                                                  "-1e39",
                                                  "1e999",
                                                  "\\ud800",
                                                  "2147483648",
                                                  "-2147483649",
                                                  "4294967295",
                                                  "\xff",
                                                  "[[[[[[[[",
                                                  "\"rect\":[0,0,1,1]",
                                                  "\"border\":[",
                                                  "\"list\":[",
                                                  "\"components\":[",
                                                  "\"children\":[",
                                                  "#",
                                                  "\n"};
  // Uniform in 0 to n - 1. The check for 0 is needed because n - 1 would wrap round to the largest
  // size_t.
  auto pick = [&](std::size_t n) {
    return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
  };
  const int edits = 1 + static_cast<int>(pick(6));
  for (int e = 0; e < edits; ++e) {
    // May equal the size, which is a valid place to insert but not to overwrite. Edits that change
    // existing bytes therefore clamp or test it: with 10 bytes and at = 10, the bit flip lands on
    // byte 9.
    const std::size_t at = pick(bytes.size() + 1);
    // Six equally likely edits, 5 being the default branch. On an empty input the two plain
    // insertions, cases 1 and 3, still work and the rest do nothing.
    switch (pick(6)) {
      case 0:
        if (!bytes.empty()) bytes[std::min(at, bytes.size() - 1)] ^= static_cast<std::uint8_t>(1u << pick(8));
        break;
      case 1:
        bytes.insert(bytes.begin() + at, static_cast<std::uint8_t>(pick(256)));
        break;
      case 2:
        if (!bytes.empty()) {
          const std::size_t from = std::min(at, bytes.size() - 1);
          // Removes 1 to 16 bytes, cut off at the end: of 10 bytes, from = 8 and a pick of 5 give
          // min(10, 14), so two bytes go.
          bytes.erase(bytes.begin() + from, bytes.begin() + std::min(bytes.size(), from + 1 + pick(16)));
        }
        break;
      case 3: {
        const std::string& token = tokens[pick(tokens.size())];
        bytes.insert(bytes.begin() + at, token.begin(), token.end());
        break;
      }
      case 4:
        if (!bytes.empty()) {  // a 32-bit field set to an extreme, as in a header
          const std::uint32_t extremes[] = {0, 1, 0x7fffffff, 0x80000000, 0xffffffff, 0x10000};
          const std::uint32_t value = extremes[pick(std::size(extremes))];
          // Lowest byte first, so 0x10000 is written as 00 00 01 00. Near the end only the bytes
          // that fit are written, and the length does not change.
          for (int b = 0; b < 4 && at + b < bytes.size(); ++b)
            bytes[at + b] = static_cast<std::uint8_t>(value >> (8 * b));
        }
        break;
      default:
        if (!bytes.empty()) {  // a run of the input copied elsewhere
          const std::size_t from = pick(bytes.size());
          const std::size_t length = std::min(bytes.size() - from, 1 + pick(64));
          // The run is copied out first because vector::insert must not be given iterators into
          // the vector it changes.
          ByteVector run(bytes.begin() + from, bytes.begin() + from + length);
          bytes.insert(bytes.begin() + at, run.begin(), run.end());
        }
        break;
    }
  }
  return bytes;
}

inline ByteVector ReadBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return ByteVector(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline ByteVector BytesOf(const std::string& text) { return ByteVector(text.begin(), text.end()); }

// The smallest `count` files under `root` whose names end with `suffix` (and do not end with
// `unless`), so the seeds stay cheap to mutate.
inline std::vector<ByteVector> SmallestFiles(const std::filesystem::path& root, const std::string& suffix,
                                             std::size_t count, const std::string& unless = "") {
  std::vector<std::filesystem::path> found;
  // An empty ending matches nothing. That lets the default `unless` exclude no file, where a plain
  // comparison would match every name and exclude them all.
  auto ends = [](const std::string& name, const std::string& end) {
    return !end.empty() && name.size() >= end.size() &&
           name.compare(name.size() - end.size(), end.size(), end) == 0;
  };
  std::error_code ec;
  // A root that cannot be opened sets ec and gives an empty result. An error further on ends the
  // walk and keeps what was found so far.
  for (auto it = std::filesystem::recursive_directory_iterator(root, ec); !ec && it != decltype(it)();
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (it->is_regular_file() && ends(name, suffix) && !ends(name, unless)) found.push_back(it->path());
  }
  // Directory order is unspecified, so files of equal size are ordered by path. Otherwise the same
  // seed number could meet the seeds in another order.
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
    const auto sa = std::filesystem::file_size(a), sb = std::filesystem::file_size(b);
    return sa != sb ? sa < sb : a < b;
  });
  std::vector<ByteVector> seeds;
  for (std::size_t i = 0; i < found.size() && i < count; ++i) seeds.push_back(ReadBytes(found[i]));
  return seeds;
}

// The built asset root the tests run against.
// The asset root the build made or reads; empty in a program built without one (the fuzzers).
inline std::filesystem::path BuiltAssets() {
#ifdef GLINT_TEST_ASSET_ROOT
  return GLINT_TEST_ASSET_ROOT;
#else
  return {};
#endif
}

// Seeds are counted apart from mutations, so a caller can check that every unchanged seed was
// accepted. The other two add up to the rounds run.
struct MutationRun {
  std::size_t seeds_accepted = 0;
  int accepted = 0;
  int refused = 0;
};

// Every seed as it is, then `rounds` mutations of the seeds in turn, through `feed`, counting
// what it accepted.
template <class Feed>
MutationRun FeedMutations(const std::vector<ByteVector>& seeds, int rounds, std::uint32_t seed, Feed feed) {
  MutationRun run;
  for (const ByteVector& bytes : seeds) run.seeds_accepted += feed(Bytes(bytes.data(), bytes.size())) ? 1 : 0;
  // Also keeps the modulo below from dividing by zero.
  if (seeds.empty()) return run;
  std::mt19937 random(seed);
  for (int i = 0; i < rounds; ++i) {
    // Each round starts from an untouched seed, so damage does not pile up. With 4 seeds and 200
    // rounds, each is mutated 50 times.
    const ByteVector bytes = Mutate(random, seeds[i % seeds.size()]);
    (feed(Bytes(bytes.data(), bytes.size())) ? run.accepted : run.refused) += 1;
  }
  return run;
}

}  // namespace glint_fuzz
