/*
 * Finds a text by key and fills in its placeholders, with something to show even when that fails.
 * InitLang fills the map, then Format looks up the key, checks the field sizes and only then lets
 * fmt build the text. The failure paths share _reported, so a key is logged once until InitLang or
 * Reset clears the set.
 */
#include "config/lang/qo_lang.h"

#include <algorithm>
#include <optional>

#include "config/cfgs/row_reader.h"
#include "engine/core/log.h"

namespace qoro::lang {

namespace {

// Widths and precisions beyond this are no text's but a way to make one call allocate gigabytes.
constexpr long kLongestField = 255;

// Why `text` must not be formatted: a field width or precision above kLongestField, or one
// taken from an argument ({0:{1}}); nothing when it is safe.
std::optional<std::string> OversizedField(std::string_view text) {
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] != '{') continue;
    // "{{" is fmt's escape for a literal brace; both are skipped so that "{{0:999}}" is not taken
    // for a field.
    if (at + 1 < text.size() && text[at + 1] == '{') {
      ++at;
      continue;
    }
    const std::size_t close = text.find('}', at);
    const std::size_t colon = text.find(':', at);
    if (close == std::string_view::npos) return std::nullopt;  // fmt itself refuses it
    // Without a colon find returns npos, which is never below close, so a plain {0} passes; a
    // colon behind the brace is ordinary text.
    if (colon < close) {
      const std::string_view field = text.substr(colon + 1, close - colon - 1);
      // For "{0:{1}}" close is the inner brace, so field is "{1" and its brace gives the nested
      // argument away.
      if (field.find('{') != std::string_view::npos) return "a width or precision taken from an argument";
      long run = 0;
      for (char c : field) {
        // A non-digit restarts the run, so "10.300" is judged as 10 and then 300. The latter runs
        // 3, 30, 256: the cap keeps the number small however many digits follow.
        run = c >= '0' && c <= '9' ? std::min(run * 10 + (c - '0'), kLongestField + 1) : 0;
        if (run > kLongestField) return fmt::format("a width or precision above {}", kLongestField);
      }
    }
    at = close;
  }
  return std::nullopt;
}

}  // namespace

std::unordered_map<std::string, std::string> QoLang::_lang;
std::unordered_set<std::string> QoLang::_reported;

void QoLang::InitLang(const std::shared_ptr<const Table>& table) {
  _lang = {};
  _reported = {};
  cfgs::ReadRows(table, "QoLang", 2, [](cfgs::RowCells& cells) {
    if (_lang.contains(cells.Str(0))) return cells.Reject("repeats key \"" + cells.Str(0) + "\"");
    _lang.emplace(cells.Str(0), cells.Str(1));
  });
}

std::string QoLang::Format(std::string_view keys,
                           const fmt::dynamic_format_arg_store<fmt::format_context>& args) {
  auto it = _lang.find(std::string(keys));
  if (it == _lang.end()) {
    if (_reported.emplace(keys).second) engine::Log::Warn("QoLang: no text for key \"{}\"", keys);
    return std::string(keys);
  }
  if (auto why = OversizedField(it->second)) {
    if (_reported.emplace(keys).second) {
      engine::Log::Error("QoLang: text of key \"{}\" has {}; showing it unformatted", keys, *why);
    }
    return it->second;
  }
  try {
    // Throws, for instance, when the text names {1} but the caller passed one argument.
    return fmt::vformat(it->second, args);
  } catch (const fmt::format_error& error) {
    if (_reported.emplace(keys).second) {
      engine::Log::Error("QoLang: text of key \"{}\" does not format: {}", keys, error.what());
    }
    return it->second;
  }
}

void QoLang::Reset() {
  _lang.clear();
  _reported.clear();
}

}  // namespace qoro::lang
