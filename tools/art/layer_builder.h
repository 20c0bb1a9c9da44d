#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tools/art/catalog.h"
#include "tools/art/font_set.h"
#include "tools/art/layer.h"

namespace tools::art {

// Finished pictures of other sprites by path, for layers that draw one ("picture": path).
using PictureSource = std::function<std::shared_ptr<const Canvas>(const std::string& path)>;

// Turns a sprite's expanded layer list into layers ready to paint. Throws std::runtime_error
// with the layer index and what is wrong.
std::vector<Layer> BuildLayers(const SpriteDescription& sprite, FontSet& fonts,
                               const PictureSource& pictures = {});

}  // namespace tools::art
