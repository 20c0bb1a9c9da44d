#pragma once

#include <memory>
#include <type_traits>
#include <variant>

#include "engine/assets/audio_clip.h"
#include "engine/assets/font.h"
#include "engine/assets/object_template.h"
#include "engine/assets/sprite.h"
#include "engine/assets/table_asset.h"
#include "engine/assets/texture.h"

namespace engine {

// One loaded asset of any kind; empty (monostate) when nothing was loaded.
using AnyAsset = std::variant<std::monostate, std::shared_ptr<const ObjectTemplate>,
                              std::shared_ptr<const TableAsset>, std::shared_ptr<Texture>,
                              std::shared_ptr<Sprite>, std::shared_ptr<AudioClip>, std::shared_ptr<Font>>;

inline bool IsEmpty(const AnyAsset& asset) {
  return std::visit(
      [](const auto& held) {
        if constexpr (std::is_same_v<std::decay_t<decltype(held)>, std::monostate>) {
          return true;
        } else {
          return held == nullptr;
        }
      },
      asset);
}

// The asset as a T (ObjectTemplate and TableAsset are const), or nullptr when it is another
// kind. A sprite also answers for its texture.
template <class T>
std::shared_ptr<T> AssetAs(const AnyAsset& asset) {
  if (const auto* held = std::get_if<std::shared_ptr<T>>(&asset)) return *held;
  if constexpr (std::is_same_v<T, Texture>) {
    if (const auto* sprite = std::get_if<std::shared_ptr<Sprite>>(&asset); sprite && *sprite)
      return (*sprite)->texture;
  }
  return nullptr;
}

}  // namespace engine
