/*
 * Picks the save folder by a fixed preference, then makes sure it exists on disk. The choice is
 * separate from the creation, so a caller can learn the path without side effects. Failures come
 * back as an empty optional.
 */
#include "engine/platform/data_directory.h"

#include <cstdlib>
#include <system_error>

#include "engine/core/log.h"

namespace engine {

namespace {

// Empty and relative values are ignored, as the XDG rules ask.
std::optional<std::filesystem::path> AbsoluteFromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  std::filesystem::path path(value);
  if (!path.is_absolute()) return std::nullopt;
  return path;
}

}  // namespace

std::optional<std::filesystem::path> DataDirectoryPath(const RuntimeOptions& options) {
  // An explicit folder is used as given, so unlike the environment's values it may be relative.
  if (!options.data_dir.empty()) return std::filesystem::path(options.data_dir);
  if (auto xdg = AbsoluteFromEnvironment("XDG_DATA_HOME")) return *xdg / "glintbox";
  if (auto home = AbsoluteFromEnvironment("HOME")) return *home / ".local" / "share" / "glintbox";
  return std::nullopt;
}

std::optional<std::filesystem::path> DataDirectory(const RuntimeOptions& options) {
  auto path = DataDirectoryPath(options);
  if (!path) {
    Log::Error("Data folder: no --data-dir, XDG_DATA_HOME or HOME to put saves in");
    return std::nullopt;
  }
  std::error_code error;
  std::filesystem::create_directories(*path, error);
  // A folder that already exists is not an error. The second test catches a path that is there but
  // is something else, when creation itself reported nothing.
  if (error || !std::filesystem::is_directory(*path)) {
    Log::Error("Data folder '{}' cannot be made: {}", path->string(),
               error ? error.message() : "not a folder");
    return std::nullopt;
  }
  return path;
}

}  // namespace engine
