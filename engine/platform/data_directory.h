#pragma once

#include <filesystem>
#include <optional>

#include "engine/core/runtime.h"

namespace engine {

// The folder the game keeps its saves in: options.data_dir when given, else
// $XDG_DATA_HOME/glintbox, else ~/.local/share/glintbox. Created when missing; nothing
// (and one logged error) when it cannot be found or made.
std::optional<std::filesystem::path> DataDirectory(const RuntimeOptions& options);

// The same choice without touching the disk.
std::optional<std::filesystem::path> DataDirectoryPath(const RuntimeOptions& options);

}  // namespace engine
