#pragma once

#include <string_view>
#include <vector>

namespace gamedata {

// Decimal integers joined by `separator`, as saved data stores lists. The result is never
// shorter than `fallback`: a piece that does not parse, or one missing at the end, takes the
// fallback's value there, and the damage is logged once naming `key`.
std::vector<int> ReadNumberList(std::string_view text, char separator, std::string_view fallback,
                                std::string_view key);

}  // namespace gamedata
