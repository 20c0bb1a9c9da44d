#pragma once

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tools/art/catalog.h"
#include "tools/art/font.h"
#include "tools/art/layer.h"

namespace tools::art {

// Fonts by the names the manifest gives them, loaded on first use.
class FontSet {
 public:
  explicit FontSet(std::map<std::string, FontSpec> specs) : specs_(std::move(specs)) {}
  // Throws std::runtime_error naming the font when it is unknown or cannot be read.
  const Font& Get(const std::string& name);

 private:
  std::map<std::string, FontSpec> specs_;
  std::map<std::string, std::shared_ptr<Font>> loaded_;
};

// Turns a sprite's expanded layer list into layers ready to paint. Throws std::runtime_error
// with the layer index and what is wrong.
std::vector<Layer> BuildLayers(const SpriteSpec& spec, FontSet& fonts);

}  // namespace tools::art
