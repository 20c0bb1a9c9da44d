#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/any_asset.h"
#include "engine/assets/asset_kind.h"

namespace engine {

// An asynchronous load the asset store advances at the end of each frame: the file is read
// within a per-frame byte budget, then decoded on a later frame. Poll it from game code.
class AssetRequest {
 public:
  AssetRequest(std::string path, AssetKind kind) : path_(std::move(path)), kind_(kind) {}

  const std::string& path() const { return path_; }
  AssetKind kind() const { return kind_; }
  // 0 when started, 1 once done (loaded or failed).
  float progress() const { return progress_; }
  bool done() const { return stage_ == Stage::kDone; }
  bool failed() const { return done() && !error_.empty(); }
  const std::string& error() const { return error_; }
  const AnyAsset& asset() const { return asset_; }
  template <class T>
  std::shared_ptr<T> Get() const {
    return AssetAs<T>(asset_);
  }

 private:
  friend class AssetStore;
  enum class Stage { kLocate, kRead, kDecode, kDone };

  std::string path_;
  AssetKind kind_;
  Stage stage_ = Stage::kLocate;
  float progress_ = 0;
  std::string error_;
  AnyAsset asset_;
  std::filesystem::path file_;
  AssetKind found_kind_ = AssetKind::kAny;
  std::ifstream stream_;
  std::vector<std::uint8_t> bytes_;
  std::size_t read_ = 0;
};

}  // namespace engine
