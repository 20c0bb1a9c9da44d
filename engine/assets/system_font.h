#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/font.h"

namespace engine {

// The CJK-capable system font (Debian's fonts-wqy-microhei, with a few alternatives), or
// nothing when none is installed. The build copies it into the asset root as "font/main".
std::optional<std::filesystem::path> FindSystemCjkFont();

// Reads a font file outside the asset root; logs and returns nullptr when it cannot.
std::shared_ptr<Font> LoadFontFile(const std::filesystem::path& file);

}  // namespace engine
