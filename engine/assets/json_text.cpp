#include "engine/assets/json_text.h"

namespace engine {

std::optional<nlohmann::json> ParseJsonText(std::string_view text, std::string& error) {
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& e) {
    // Syntax errors and numbers too large for a double ("1e309") alike: drop the library's
    // "[json.exception.parse_error.101] " prefix.
    std::string_view what = e.what();
    if (auto close = what.find("] "); close != std::string_view::npos) what.remove_prefix(close + 2);
    error = std::string(what);
    return std::nullopt;
  }
}

}  // namespace engine
