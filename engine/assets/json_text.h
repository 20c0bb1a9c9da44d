#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Parses JSON text; on any error (syntax, a number out of range) returns nothing and says where
// in `error`. Every JSON asset is read through here.
std::optional<nlohmann::json> ParseJsonText(std::string_view text, std::string& error);

}  // namespace engine
