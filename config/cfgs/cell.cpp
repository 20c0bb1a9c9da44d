/*
 * Turns the text of table cells into numbers. Both number forms trim the cell, drop one leading
 * plus and then demand that the parse uses up the whole text, so a blank cell or "12a" yields
 * nothing rather than a partial value. The list form splits on commas first and runs the integer
 * form on each piece that is not empty.
 */
#include "config/cfgs/cell.h"

#include <charconv>
#include <cstdint>

#include "engine/compat/charconv.h"

namespace cfgs {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// from_chars takes "-" but not "+"; a lone "+" before digits is still a valid sign here.
std::string_view DropPlus(std::string_view text) {
  // "+-5" and "++5" keep their plus and so fail to parse; dropping it would let "+-5" pass as -5.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
  return text;
}

}  // namespace

std::optional<int> CellInt(std::string_view text) {
  text = DropPlus(Trim(text));
  std::int32_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A number outside the 32-bit range, such as 2147483648, sets error, while "12a" stops with end
  // short of the text's end.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

std::optional<float> CellFloat(std::string_view text) {
  text = DropPlus(Trim(text));
  float value = 0;
  auto [end, error] = engine::compat::FromChars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

std::optional<std::vector<int>> CellIntList(std::string_view text) {
  std::vector<int> values;
  while (true) {
    std::size_t comma = text.find(',');
    std::string_view piece = text.substr(0, comma);
    // Tested before trimming: "3,,5" gives {3, 0, 5}, but in "3, ,5" the blank piece goes to
    // CellInt and fails the whole list.
    if (piece.empty()) {
      values.push_back(0);
    } else if (auto value = CellInt(piece)) {
      values.push_back(*value);
    } else {
      return std::nullopt;
    }
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return values;
}

}  // namespace cfgs
