#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/platform/key_value_store.h"

namespace gamedata {

// The running game's key/value store, the only way saved data reaches it. Without a runtime
// (nothing to save into) reads give the fallback and writes are logged and dropped.
class Saves {
 public:
  static std::int32_t GetInt(std::string_view key, std::int32_t fallback);
  // GetInt, brought up to `least` (with one logged line) when the saved value is below it.
  static std::int32_t GetIntAtLeast(std::string_view key, std::int32_t fallback, std::int32_t least);
  static std::string GetString(std::string_view key, std::string_view fallback);
  // Whether anything is saved under `key`.
  static bool Has(std::string_view key);
  static void SetInt(std::string_view key, std::int32_t value);
  static void SetString(std::string_view key, std::string_view value);
  // Every write made while the returned group is open reaches the file with the others or
  // not at all: one player action that changes several values holds one. Empty without a
  // runtime.
  static engine::KeyValueStore::Group Together();
};

}  // namespace gamedata
