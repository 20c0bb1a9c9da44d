#pragma once

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/assets/asset_store.h"
#include "engine/core/runtime.h"
#include "support/temp_folder.h"

namespace glint_test {

// The build's asset root seen through a folder of links, where a test adds or takes away
// templates of its own without touching the shipped ones. Pass root() as the runtime's
// assets_dir.
class AssetOverlay {
 public:
  AssetOverlay() {
    std::filesystem::path shipped;
    {
      engine::Runtime probe;
      shipped = probe.Get<engine::AssetStore>().root();
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(shipped)) {
      const std::filesystem::path mirror = root() / std::filesystem::relative(entry.path(), shipped);
      if (entry.is_directory()) {
        std::filesystem::create_directories(mirror);
      } else {
        std::filesystem::create_directories(mirror.parent_path());
        std::filesystem::create_symlink(entry.path(), mirror);
      }
    }
  }

  std::filesystem::path root() const { return folder_.path() / "assets"; }

  // Writes the template at resource path `path` (".json" added).
  void Put(std::string_view path, std::string_view json) const {
    std::filesystem::path file = folder_.path() / "assets" / (std::string(path) + ".json");
    std::filesystem::remove(file);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << json;
  }
  // Takes away whatever asset files resource path `path` names.
  void Remove(std::string_view path) const {
    std::filesystem::path file = folder_.path() / "assets" / std::string(path);
    for (const char* ext : {".json", ".png"}) std::filesystem::remove(file.string() + ext);
  }

 private:
  TempFolder folder_;
};

}  // namespace glint_test
