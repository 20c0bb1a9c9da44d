/*
 * Turns separated text into integers, repairing bad pieces from a fallback instead of rejecting
 * the whole list. Text and fallback go through the same splitter and are matched by position. The
 * log line describes the first damage found, even when there is more.
 */
#include "gamedata/number_list.h"

#include <charconv>
#include <string>

#include "engine/core/log.h"

namespace gamedata {
namespace {

// The pieces are views into `text`, which must outlive them. Empty text gives one empty piece, and
// "1-" split at '-' gives "1" and an empty piece.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  while (true) {
    std::size_t at = text.find(separator);
    pieces.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return pieces;
    text.remove_prefix(at + 1);
  }
}

bool ParseInt(std::string_view piece, int& value) {
  auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
  return error == std::errc() && end == piece.data() + piece.size() && !piece.empty();
}

}  // namespace

std::vector<int> ReadNumberList(std::string_view text, char separator, std::string_view fallback,
                                std::string_view key) {
  std::vector<int> defaults;
  for (std::string_view piece : Split(fallback, separator)) {
    int value = 0;
    ParseInt(piece, value);
    defaults.push_back(value);
  }
  std::vector<int> values;
  std::string damage;
  auto pieces = Split(text, separator);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    int value = 0;
    if (ParseInt(pieces[i], value)) {
      values.push_back(value);
      continue;
    }
    // Filling the place keeps later entries at their index: "1-x-1" with fallback "1-0-0" reads as
    // 1, 0, 1.
    values.push_back(i < defaults.size() ? defaults[i] : 0);
    if (damage.empty())
      damage = "piece " + std::to_string(i) + " \"" + std::string(pieces[i]) + "\" is not a number";
  }
  if (values.size() < defaults.size()) {
    if (damage.empty())
      damage = "has " + std::to_string(values.size()) + " pieces, needs " + std::to_string(defaults.size());
    // Copies just the missing tail: three values against seven defaults gain defaults 3 to 6.
    // Extra pieces in a longer text are kept.
    values.insert(values.end(), defaults.begin() + values.size(), defaults.end());
  }
  if (!damage.empty()) {
    engine::Log::Error("saved data \"{}\" = \"{}\" is damaged: {}; using \"{}\" where it is bad", key, text,
                       damage, fallback);
  }
  return values;
}

}  // namespace gamedata
