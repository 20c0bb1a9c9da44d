#include "engine/assets/json_text.h"

namespace engine {

std::optional<nlohmann::json> ParseJsonText(std::string_view text, std::string& error) {
  try {
    return nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    // Drop the library's "[json.exception.parse_error.101] " prefix.
    std::string_view what = e.what();
    if (auto close = what.find("] "); close != std::string_view::npos) what.remove_prefix(close + 2);
    error = std::string(what);
    return std::nullopt;
  }
}

}  // namespace engine
