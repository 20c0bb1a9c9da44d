#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/art/canvas.h"
#include "tools/art/catalog.h"
#include "tools/art/layer_builder.h"

namespace tools::art {

// Paints one sprite. Throws std::runtime_error naming the layer at fault.
Canvas Render(const SpriteDescription& sprite, FontSet& fonts, const PictureSource& pictures = {});

// The sidecar text for a sliced or pivoted sprite (see engine/assets/sprite.h); empty when the
// sprite needs none.
std::string SidecarJson(const SpriteDescription& sprite);

struct GenerateResult {
  std::vector<std::string> written;                     // files, relative to the output root
  std::vector<std::pair<std::string, double>> seconds;  // painting time per sprite path
  std::vector<std::string> errors;                      // one line each, naming the sprite and the place
};

// Renders every sprite of the catalog into `root` ("<path>.png" plus "<path>.sprite.json" when
// sliced). A sprite that fails is reported and skipped; the others are still written.
// `onRendered` (optional) sees each finished picture, for the contact sheet.
GenerateResult Generate(const Catalog& catalog, const std::string& root,
                        const std::function<void(const SpriteDescription&, const Canvas&)>& onRendered = {});

}  // namespace tools::art
