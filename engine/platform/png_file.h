#pragma once

#include <string>

#include "engine/assets/texture.h"

namespace engine {

// Writes an RGBA picture (rows bottom-up, as textures and the framebuffer hold them) as an
// opaque PNG; false, with the reason in `error`, when the file cannot be written.
bool WritePng(const Texture& picture, const std::string& path, std::string& error);

}  // namespace engine
