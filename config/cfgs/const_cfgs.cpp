/*
 * Keeps a two-column table as raw strings and converts a value only when a typed getter asks for
 * it, so a bad number is reported at the read and not at the parse. Parse fills the map once, and
 * until then or after Reset the getters treat every key as absent.
 */
#include "config/cfgs/const_cfgs.h"

#include <cmath>

#include "config/cfgs/cell.h"
#include "config/cfgs/row_reader.h"
#include "engine/core/log.h"

namespace cfgs {

std::optional<std::unordered_map<std::string, std::string>> ConstCfgs::_dic;

void ConstCfgs::Parse(const std::shared_ptr<const Table>& table) {
  if (_dic) return;
  // Set before the rows are read, so a null table also counts as parsed and a later Parse does
  // nothing until Reset.
  _dic.emplace();
  ReadRows(table, "ConstCfgs", 2, [](RowCells& cells) {
    if (_dic->contains(cells.Str(0))) return cells.Reject("repeats key \"" + cells.Str(0) + "\"");
    _dic->emplace(cells.Str(0), cells.Str(1));
  });
}

std::optional<std::string> ConstCfgs::GetStrs(const std::string& ID) {
  if (!_dic) return std::nullopt;
  auto it = _dic->find(ID);
  if (it == _dic->end()) return std::nullopt;
  return it->second;
}

int ConstCfgs::GetInts(const std::string& ID) {
  auto text = GetStrs(ID);
  auto value = text ? CellInt(*text) : std::nullopt;
  if (!value) engine::Log::Error("ConstCfgs: \"{}\" has no integer value", ID);
  return value.value_or(0);
}

float ConstCfgs::GetNums(const std::string& ID) {
  auto text = GetStrs(ID);
  auto value = text ? CellFloat(*text) : std::nullopt;
  if (!value) engine::Log::Error("ConstCfgs: \"{}\" has no number value", ID);
  float number = value.value_or(0.0f);
  // CellFloat accepts "NaN" as a number, so it gets here without a log line; infinity is passed
  // on.
  return std::isnan(number) ? 0.0f : number;
}

void ConstCfgs::Reset() { _dic.reset(); }

}  // namespace cfgs
