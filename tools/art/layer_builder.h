#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tools/art/catalog.h"
#include "tools/art/font.h"
#include "tools/art/layer.h"

namespace tools::art {

// Fonts by the names the manifest gives them, loaded on first use; safe to share between threads.
class FontSet {
 public:
  explicit FontSet(std::map<std::string, FontFile> files) : files_(std::move(files)) {}
  // Throws std::runtime_error naming the font when it is unknown or cannot be read.
  const Font& Get(const std::string& name);

 private:
  std::map<std::string, FontFile> files_;
  std::map<std::string, std::shared_ptr<Font>> loaded_;
  std::mutex mutex_;
};

// Finished pictures of other sprites by path, for layers that draw one ("picture": path).
using PictureSource = std::function<std::shared_ptr<const Canvas>(const std::string& path)>;

// Turns a sprite's expanded layer list into layers ready to paint. Throws std::runtime_error
// with the layer index and what is wrong.
std::vector<Layer> BuildLayers(const SpriteDescription& sprite, FontSet& fonts, const PictureSource& pictures = {});

}  // namespace tools::art
