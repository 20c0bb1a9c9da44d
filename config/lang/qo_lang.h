#pragma once

#include <fmt/args.h>
#include <fmt/format.h>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "config/cfgs/table.h"

namespace qoro::lang {

// Localised texts by key, from the language table (cell 0 key, cell 1 text).
class QoLang {
 public:
  static constexpr const char* CN = "cn";
  static constexpr const char* EN = "en";
  // The language in use; only "lang/cn" ships.
  static constexpr const char* Lang = "cn";

  // Builds the text map anew from `table`; a second call replaces the first map.
  static void InitLang(const std::shared_ptr<const Table>& table);
  // Forgets every text and every reported key (the end of a run).
  static void Reset();

  // The text under `keys` with {0}, {1}, ... replaced by `replay` in order. A key the table lacks
  // yields the key itself (one warning per key); a text that is not a valid format, or asks for
  // a field wider than 255 characters, yields the text unformatted (one error per key).
  template <class... Args>
  static std::string Get(std::string_view keys, const Args&... replay) {
    fmt::dynamic_format_arg_store<fmt::format_context> args;
    (args.push_back(replay), ...);
    return Format(keys, args);
  }

 private:
  static std::string Format(std::string_view keys,
                            const fmt::dynamic_format_arg_store<fmt::format_context>& args);

  static std::unordered_map<std::string, std::string> _lang;
  // Keys already reported, so a label refreshed every frame does not flood the log.
  static std::unordered_set<std::string> _reported;
};

}  // namespace qoro::lang
