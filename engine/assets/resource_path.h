#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Checks a resource path ("module/fight/PauseWindow"): relative, '/'-separated, no empty,
// "." or ".." segments, no backslashes or drive letters, so it can never leave the asset
// root. Returns why it is refused, or nothing when it is fine.
std::optional<std::string> CheckResourcePath(std::string_view path);

}  // namespace engine
