#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "config/cfgs/table.h"
#include "config/sprite_atlas.h"
#include "engine/assets/any_asset.h"
#include "engine/assets/audio_clip.h"
#include "engine/assets/object_template.h"

namespace engine {
class AssetStore;
class GameObject;
}  // namespace engine

namespace com::qoro::core {

// What GetGo hands back: the shared template and, when an instance was asked for, the new
// object. `->` reaches the instance, so GetGo(path, true)->GetComponent<T>() reads as it says.
struct GoAsset {
  std::shared_ptr<const engine::ObjectTemplate> prefab;
  engine::GameObject* instance = nullptr;

  engine::GameObject* operator->() const { return instance; }
  explicit operator bool() const { return prefab != nullptr; }
};

// The game's way to the engine's asset store by resource path, plus caches of packed assets
// keyed by each asset's own name (the last part of its path).
class AssetCtrl {
 public:
  // Adds each template, sprite atlas, table and audio clip of `list` under its own name,
  // unless that name is taken already (the first of a name wins); other kinds are passed over.
  // Elements may be engine::AnyAsset or shared pointers of any asset type.
  template <class T>
  static void AddPack(const std::vector<T>& list) {
    for (const T& item : list) AddOne(item);
  }

  // Loads the template at `name` (every call, the store caches it); with `ins` it is also
  // instantiated as a new scene root that the caller owns. Empty when there is no template.
  static GoAsset GetGo(engine::AssetStore& store, std::string_view name, bool ins);
  // The table at `name`, or null (the store logs why).
  static std::shared_ptr<const Table> GetTb(engine::AssetStore& store, std::string_view name);
  static std::shared_ptr<const SpriteAtlas> GetSA(std::string_view name);
  static std::shared_ptr<engine::Sprite> GetSP(std::string_view atlas, std::string_view name);
  static std::shared_ptr<engine::AudioClip> GetAC(std::string_view name);

  // Forgets every packed asset (tests; a fresh start).
  static void Reset();

  static std::map<std::string, engine::AnyAsset, std::less<>> _dicAA;
  static std::map<std::string, std::shared_ptr<const engine::ObjectTemplate>, std::less<>> _dicGo;
  static std::map<std::string, std::shared_ptr<const SpriteAtlas>, std::less<>> _dicSa;
  static std::map<std::string, std::shared_ptr<const Table>, std::less<>> _dicTb;
  static std::map<std::string, std::shared_ptr<engine::AudioClip>, std::less<>> _dicAc;

 private:
  static std::string OwnName(std::string_view path);

  template <class T>
  static void AddOne(const T& item) {
    if constexpr (std::is_same_v<T, engine::AnyAsset>) {
      std::visit([](const auto& held) { AddOne(held); }, item);
    } else if constexpr (std::is_convertible_v<T, std::shared_ptr<const engine::ObjectTemplate>>) {
      if (item) _dicGo.try_emplace(OwnName(item->path()), item);
    } else if constexpr (std::is_convertible_v<T, std::shared_ptr<const SpriteAtlas>>) {
      if (item) _dicSa.try_emplace(OwnName(item->name), item);
    } else if constexpr (std::is_convertible_v<T, std::shared_ptr<const Table>>) {
      if (item) _dicTb.try_emplace(OwnName(item->name), item);
    } else if constexpr (std::is_convertible_v<T, std::shared_ptr<const engine::TableAsset>>) {
      if (item && !_dicTb.contains(OwnName(item->path)))
        _dicTb.emplace(OwnName(item->path), Table::From(*item));
    } else if constexpr (std::is_convertible_v<T, std::shared_ptr<engine::AudioClip>>) {
      if (item) _dicAc.try_emplace(OwnName(item->path), item);
    }
  }
};

}  // namespace com::qoro::core
