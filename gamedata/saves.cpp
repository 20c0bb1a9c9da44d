#include "gamedata/saves.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/key_value_store.h"

namespace gamedata {
namespace {

engine::KeyValueStore* Store(std::string_view key, bool writing) {
  engine::Runtime* runtime = engine::Runtime::Current();
  if (runtime == nullptr) {
    if (writing) engine::Log::Error("saved data: no running game to save \"{}\" into", key);
    return nullptr;
  }
  return &runtime->Get<engine::KeyValueStore>();
}

}  // namespace

std::int32_t Saves::GetInt(std::string_view key, std::int32_t fallback) {
  auto* store = Store(key, false);
  return store ? store->GetInt(key, fallback) : fallback;
}

std::int32_t Saves::GetIntAtLeast(std::string_view key, std::int32_t fallback, std::int32_t least) {
  const std::int32_t value = GetInt(key, fallback);
  if (value >= least) return value;
  engine::Log::Error("saved data \"{}\" = {} is below {}; reading {}", key, value, least, least);
  return least;
}

std::string Saves::GetString(std::string_view key, std::string_view fallback) {
  auto* store = Store(key, false);
  return store ? store->GetString(key, fallback) : std::string(fallback);
}

bool Saves::Has(std::string_view key) {
  auto* store = Store(key, false);
  return store != nullptr && store->HasKey(key);
}

void Saves::SetInt(std::string_view key, std::int32_t value) {
  if (auto* store = Store(key, true)) store->SetInt(key, value);
}

void Saves::SetString(std::string_view key, std::string_view value) {
  if (auto* store = Store(key, true)) store->SetString(key, value);
}

engine::KeyValueStore::Group Saves::Together() {
  engine::Runtime* runtime = engine::Runtime::Current();
  if (runtime == nullptr) return {};
  return engine::KeyValueStore::Group(runtime->Get<engine::KeyValueStore>());
}

}  // namespace gamedata
