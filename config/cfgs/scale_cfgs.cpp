/*
 * Indexes the size and height settings by model kind. Parse runs once until Reset, and Get returns
 * null for a kind without a row, which leaves the choice of defaults to the caller.
 */
#include "config/cfgs/scale_cfgs.h"

#include <fmt/format.h>

#include "config/cfgs/row_reader.h"

std::optional<std::unordered_map<int, std::shared_ptr<const ScaleCfgs>>> ScaleCfgs::_map;

void ScaleCfgs::Parse(const std::shared_ptr<const Table>& data) {
  if (_map) return;
  _map.emplace();
  cfgs::ReadRows(data, "ScaleCfgs", 3, [](cfgs::RowCells& cells) {
    auto row = std::make_shared<ScaleCfgs>();
    row->_UUID = cells.Int(0);
    row->_Scale = cells.Float(1);
    row->_PostY = cells.Float(2);
    // Nothing is stored until all three cells have converted; a failed scale reads as 0, not as
    // the member's default of 1.
    if (cells.failed()) return;
    if (_map->contains(row->_UUID)) return cells.Reject(fmt::format("repeats kind {}", row->_UUID));
    _map->emplace(row->_UUID, std::move(row));
  });
}

std::shared_ptr<const ScaleCfgs> ScaleCfgs::Get(int UUID) {
  if (!_map) return nullptr;
  auto it = _map->find(UUID);
  return it == _map->end() ? nullptr : it->second;
}

void ScaleCfgs::Reset() { _map.reset(); }
