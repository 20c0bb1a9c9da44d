#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/assets/sprite.h"

namespace com::qoro::core {

// Named sprites packed together. The game packs none; AssetCtrl keeps what others add.
struct SpriteAtlas {
  std::string name;
  std::map<std::string, std::shared_ptr<engine::Sprite>, std::less<>> sprites;

  // The sprite `name`, or null.
  std::shared_ptr<engine::Sprite> GetSprite(std::string_view sprite) const {
    auto it = sprites.find(sprite);
    return it == sprites.end() ? nullptr : it->second;
  }
};

}  // namespace com::qoro::core
