#pragma once

#include <optional>
#include <string_view>
#include <vector>

// Conversions of table cells. Each yields nothing when the text does not convert.
namespace cfgs {

// A decimal 32-bit signed integer; an optional sign, blanks around it allowed.
std::optional<int> CellInt(std::string_view text);
// A decimal number with "." as the decimal point, as a 32-bit float (also "NaN", "Infinity").
std::optional<float> CellFloat(std::string_view text);
// Pieces split on ","; an empty piece is 0, any other piece an integer. "" yields {0} and
// "3,5," yields {3, 5, 0}.
std::optional<std::vector<int>> CellIntList(std::string_view text);

}  // namespace cfgs
