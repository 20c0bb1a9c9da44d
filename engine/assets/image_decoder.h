#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <span>
#include <string>

#include "engine/assets/sprite.h"
#include "engine/assets/texture.h"

namespace engine {

// Pictures larger than this on either side are refused before any pixel is allocated.
inline constexpr unsigned kMaxImageSide = 8192;

// Decodes a PNG (and nothing else: the signature is checked first) into RGBA8 with rows
// bottom-up; nullptr and `error` when it cannot or the picture is larger than kMaxImageSide.
std::shared_ptr<Texture> DecodePng(std::span<const std::uint8_t> bytes, std::string path, std::string& error);

// The sprite of a whole texture, then the sidecar's {"rect", "border", "pivot"} applied (rect in
// texture pixels from the bottom-left). A bad sidecar value is refused with `error` and the
// sprite keeps the whole picture.
Sprite WholeSprite(std::shared_ptr<Texture> texture, std::string path);
bool ApplySpriteSidecar(const nlohmann::json& sidecar, Sprite& sprite, std::string& error);

}  // namespace engine
