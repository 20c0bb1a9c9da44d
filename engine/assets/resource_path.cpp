/*
 * Tests a path purely as text, first as a whole and then segment by segment, and returns the
 * reason for the first rule it breaks.
 */
#include "engine/assets/resource_path.h"

namespace engine {

std::optional<std::string> CheckResourcePath(std::string_view path) {
  if (path.empty()) return "the path is empty";
  if (path.front() == '/') return "absolute paths are not allowed";
  if (path.find('\\') != std::string_view::npos) return "use '/' between folders, not '\\'";
  if (path.find(':') != std::string_view::npos) return "':' is not allowed (drive letters, URLs)";
  if (path.find('\0') != std::string_view::npos) return "the path holds a NUL character";
  std::size_t start = 0;
  // `<=` lets a trailing slash be caught: after "ui/" start equals the size and the last pass
  // finds an empty segment. Otherwise start ends at size + 1.
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view segment = path.substr(start, end - start);
    if (segment.empty()) return "the path has an empty folder name";
    if (segment == "..") return "'..' would leave the asset root";
    if (segment == ".") return "'.' segments are not allowed";
    start = end + 1;
  }
  return std::nullopt;
}

}  // namespace engine
