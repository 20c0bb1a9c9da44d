#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/any_asset.h"
#include "engine/assets/asset_kind.h"
#include "engine/assets/asset_request.h"
#include "engine/core/subsystem.h"

namespace engine {

class ComponentRegistry;
class GameObject;
class Runtime;

// Every asset of the game, found by resource path without extension under one asset root
// (RuntimeOptions::assets_dir, else the build's asset root):
//   "module/fight/PauseWindow" -> .json template     "cfgs/level_cfgs" -> .json table
//   "ui/btn_green" -> .png (+ .sprite.json)           "sound/click" -> .wav or .ogg
//   "font/main" -> .ttf / .ttc / .otf
// Loads are cached per kind and path; everyone asking for one path shares one asset.
// A missing or malformed asset is one logged error naming the path and what is wrong; the
// caller gets nullptr. Loaders given an `error` string get the reason there instead of the log.
class AssetStore final : public Subsystem {
 public:
  explicit AssetStore(Runtime& runtime);
  ~AssetStore() override;

  // The store of the current runtime (Runtime::Current(), which must exist).
  static AssetStore& Current();

  const std::filesystem::path& root() const { return root_; }
  // Templates are built with this registry (ComponentRegistry::Global() unless changed).
  const ComponentRegistry& registry() const { return *registry_; }
  void SetRegistry(const ComponentRegistry& registry) { registry_ = &registry; }

  // The file a resource path names for a kind, or nothing with `error` saying why.
  std::optional<std::filesystem::path> Locate(std::string_view path, AssetKind kind,
                                              std::string& error) const;

  std::shared_ptr<const ObjectTemplate> LoadTemplate(std::string_view path, std::string* error = nullptr);
  std::shared_ptr<const TableAsset> LoadTable(std::string_view path, std::string* error = nullptr);
  std::shared_ptr<Texture> LoadTexture(std::string_view path, std::string* error = nullptr);
  std::shared_ptr<Sprite> LoadSprite(std::string_view path, std::string* error = nullptr);
  std::shared_ptr<AudioClip> LoadClip(std::string_view path, std::string* error = nullptr);
  std::shared_ptr<Font> LoadFont(std::string_view path, std::string* error = nullptr);
  // Any kind; kAny picks by the file found (a .json is a table when it is {"list": [...]}).
  AnyAsset Load(std::string_view path, AssetKind kind, std::string* error = nullptr);

  // Builds a fresh copy of the template and adopts it under `parent` (a scene root when
  // nullptr); creation hooks run parent first. nullptr when the template cannot be loaded.
  GameObject* Instantiate(std::string_view path, GameObject* parent = nullptr);
  GameObject* Instantiate(const ObjectTemplate& object_template, GameObject* parent = nullptr);

  // Starts a load that runs over the coming frames (at the end of each frame, within a read
  // budget); poll the request's progress. The finished asset is cached like a direct load.
  std::shared_ptr<const AssetRequest> LoadAsync(std::string path, AssetKind kind = AssetKind::kAny);
  std::size_t pendingRequests() const { return requests_.size(); }
  // Bytes read for asynchronous loads per frame.
  void SetAsyncBudget(std::size_t bytes_per_frame) { budget_ = bytes_per_frame > 0 ? bytes_per_frame : 1; }

  // Drops every cached asset nobody else holds; returns how many were dropped.
  int UnloadUnused();
  bool IsCached(std::string_view path, AssetKind kind) const;
  std::size_t cachedCount() const { return cache_.size(); }

  void OnEndOfFrame() override;

 private:
  struct Located {
    std::filesystem::path file;
    AssetKind kind;
  };

  std::optional<Located> LocateFile(std::string_view path, AssetKind kind, std::string& error) const;
  AnyAsset Decode(const std::string& path, const Located& located, std::vector<std::uint8_t> bytes,
                  std::string& error);
  AnyAsset Fetch(std::string_view path, AssetKind kind, std::string* error);
  void Remember(const std::string& path, AssetKind kind, const AnyAsset& asset);
  AnyAsset Keep(const std::string& path, AnyAsset asset);
  const AnyAsset* Cached(std::string_view path, AssetKind kind) const;
  void Step(AssetRequest& request, std::size_t& budget);

  Runtime& runtime_;
  std::filesystem::path root_;
  const ComponentRegistry* registry_;
  std::unordered_map<std::string, AnyAsset> cache_;  // "kind:path" -> asset
  std::vector<std::shared_ptr<AssetRequest>> requests_;
  std::size_t budget_ = 256 * 1024;
};

}  // namespace engine
