/*
 * Times the key-value store on a real file in a temporary folder: a batch of a thousand
 * alternating integer and string writes, and a pass of twenty integer reads. Both benchmarks build
 * their store and key names before the timed loop, so neither creating the file nor building
 * strings is counted.
 */
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/key_value_store.h"

namespace {

// A store in a fresh temp folder, removed afterwards.
class BenchStore {
 public:
  BenchStore() {
    std::string pattern = (std::filesystem::temp_directory_path() / "glint-bench-XXXXXX").string();
    // mkdtemp writes the generated name over the X's, so it needs the string's own writable
    // buffer.
    if (mkdtemp(pattern.data()) != nullptr) folder_ = pattern;
    store_ = std::make_unique<engine::KeyValueStore>(folder_.empty() ? folder_ : folder_ / "saves.sqlite");
  }
  ~BenchStore() {
    // The store is released before its folder is deleted. The error_code overload then keeps a
    // failed removal from throwing out of the destructor.
    store_.reset();
    std::error_code ignored;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
  }
  engine::KeyValueStore& operator*() { return *store_; }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<engine::KeyValueStore> store_;
};

std::vector<std::string> Keys(int count) {
  std::vector<std::string> keys;
  // Names repeat every 20 entries, so 1,000 keys overwrite 20 values 50 times each. As 20 is even,
  // a name keeps the same parity and therefore the same value type.
  for (int i = 0; i < count; ++i) keys.push_back("glint_box_key" + std::to_string(i % 20));
  return keys;
}

// 1,000 saved-value writes, each its own synced transaction: what a long session of
// player actions costs in total.
void BM_KeyValueStore1000Writes(benchmark::State& state) {
  BenchStore store;
  const auto keys = Keys(1000);
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      if (i % 2 == 0) {
        (*store).SetInt(keys[i], i);
      } else {
        (*store).SetString(keys[i], "1-1-0-0-1-0-0");
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_KeyValueStore1000Writes)->Unit(benchmark::kMillisecond);

// Start-up reads every saved value once.
void BM_KeyValueStoreRead(benchmark::State& state) {
  BenchStore store;
  const auto keys = Keys(20);
  // Stored up front, so that the timed reads find a value instead of falling back to the default.
  for (int i = 0; i < 20; ++i) (*store).SetInt(keys[i], i);
  std::int64_t sum = 0;
  for (auto _ : state) {
    for (const auto& key : keys) sum += (*store).GetInt(key, 0);
  }
  benchmark::DoNotOptimize(sum);
  state.SetItemsProcessed(state.iterations() * 20);
}
BENCHMARK(BM_KeyValueStoreRead);

}  // namespace
