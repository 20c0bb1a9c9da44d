#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Parses JSON text; on a syntax error returns nothing and says where in `error`.
std::optional<nlohmann::json> ParseJsonText(std::string_view text, std::string& error);

}  // namespace engine
