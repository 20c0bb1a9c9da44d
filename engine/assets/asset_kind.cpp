/*
 * Maps an asset kind to the file extensions it may have and to the word used for it in messages.
 * The asset store appends the extensions to a resource path in the order listed here and takes the
 * first file that exists, so the order decides which file wins.
 */
#include "engine/assets/asset_kind.h"

#include <array>

namespace engine {

std::span<const std::string_view> ExtensionsOf(AssetKind kind) {
  // The arrays are static because the returned spans only point at them and outlive this call.
  static constexpr std::array<std::string_view, 1> kJson{".json"};
  static constexpr std::array<std::string_view, 1> kPng{".png"};
  static constexpr std::array<std::string_view, 2> kSound{".wav", ".ogg"};
  static constexpr std::array<std::string_view, 3> kFonts{".ttf", ".ttc", ".otf"};
  static constexpr std::array<std::string_view, 7> kEvery{".json", ".png", ".wav", ".ogg",
                                                          ".ttf",  ".ttc", ".otf"};
  switch (kind) {
    case AssetKind::kTemplate:
    case AssetKind::kTable:
      return kJson;
    case AssetKind::kTexture:
    case AssetKind::kSprite:
      return kPng;
    case AssetKind::kAudioClip:
      return kSound;
    case AssetKind::kFont:
      return kFonts;
    case AssetKind::kAny:
      return kEvery;
  }
  // Reached only by a value outside the enum; the empty span then matches no file.
  return {};
}

std::string_view KindName(AssetKind kind) {
  switch (kind) {
    case AssetKind::kTemplate:
      return "template";
    case AssetKind::kTable:
      return "table";
    case AssetKind::kTexture:
      return "texture";
    case AssetKind::kSprite:
      return "sprite";
    case AssetKind::kAudioClip:
      return "audio clip";
    case AssetKind::kFont:
      return "font";
    case AssetKind::kAny:
      return "asset";
  }
  return "asset";
}

}  // namespace engine
