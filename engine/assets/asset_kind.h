#pragma once

#include <span>
#include <string_view>

namespace engine {

// What a resource path is asked to be. The kind picks the file extensions tried; kAny takes
// whichever file exists (used by loads that do not know what they fetch).
enum class AssetKind { kTemplate, kTable, kTexture, kSprite, kAudioClip, kFont, kAny };

// File extensions tried for a kind, in order.
std::span<const std::string_view> ExtensionsOf(AssetKind kind);
std::string_view KindName(AssetKind kind);

}  // namespace engine
