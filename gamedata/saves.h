#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/platform/key_value_store.h"

namespace engine {
class Runtime;
}

namespace gamedata {

// A running game's key/value store, the only way saved data reaches it. Cheap to copy: it
// holds the store of the runtime it was made from, which must outlive it.
class Saves {
 public:
  explicit Saves(engine::Runtime& runtime);
  explicit Saves(engine::KeyValueStore& store) : _store(&store) {}

  std::int32_t GetInt(std::string_view key, std::int32_t fallback) const;
  // GetInt, brought up to `least` (with one logged line) when the saved value is below it.
  std::int32_t GetIntAtLeast(std::string_view key, std::int32_t fallback, std::int32_t least) const;
  std::string GetString(std::string_view key, std::string_view fallback) const;
  // Whether anything is saved under `key`.
  bool Has(std::string_view key) const;
  void SetInt(std::string_view key, std::int32_t value) const;
  void SetString(std::string_view key, std::string_view value) const;
  // Every write made while the returned group is open reaches the file with the others or
  // not at all: one player action that changes several values holds one.
  engine::KeyValueStore::Group Together() const;

 private:
  engine::KeyValueStore* _store;
};

}  // namespace gamedata
