/*
 * Forwards typed reads and writes to the runtime's key/value store, adding only a lower bound on
 * request.
 */
#include "gamedata/saves.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace gamedata {

Saves::Saves(engine::Runtime& runtime) : _store(&runtime.Get<engine::KeyValueStore>()) {}

std::int32_t Saves::GetInt(std::string_view key, std::int32_t fallback) const {
  return _store->GetInt(key, fallback);
}

// The bound applies to the fallback too. With fallback 1 and least 0, a missing key gives 1 and a
// saved -3 gives 0. The raised value is not written back, so the next read of the same entry logs
// again.
std::int32_t Saves::GetIntAtLeast(std::string_view key, std::int32_t fallback, std::int32_t least) const {
  const std::int32_t value = GetInt(key, fallback);
  if (value >= least) return value;
  engine::Log::Error("saved data \"{}\" = {} is below {}; reading {}", key, value, least, least);
  return least;
}

std::string Saves::GetString(std::string_view key, std::string_view fallback) const {
  return _store->GetString(key, fallback);
}

bool Saves::Has(std::string_view key) const { return _store->HasKey(key); }

void Saves::SetInt(std::string_view key, std::int32_t value) const { _store->SetInt(key, value); }

void Saves::SetString(std::string_view key, std::string_view value) const { _store->SetString(key, value); }

engine::KeyValueStore::Group Saves::Together() const { return engine::KeyValueStore::Group(*_store); }

}  // namespace gamedata
