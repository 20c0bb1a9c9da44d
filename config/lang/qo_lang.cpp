#include "config/lang/qo_lang.h"

#include "config/cfgs/row_reader.h"
#include "engine/core/log.h"

namespace qoro::lang {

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
  try {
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
