/*
 * Indexes the unlock rows by level number, for lookup through Get. The first Parse fills the map
 * and later ones return at once until Reset; before any Parse, Get answers null just as for a
 * level without a row.
 */
#include "config/cfgs/locks_cfgs.h"

#include <fmt/format.h>

#include "config/cfgs/row_reader.h"

namespace cfgs {

std::optional<std::unordered_map<int, std::shared_ptr<const LocksCfgs>>> LocksCfgs::_map;

void LocksCfgs::Parse(const std::shared_ptr<const Table>& data) {
  if (_map) return;
  _map.emplace();
  ReadRows(data, "LocksCfgs", 2, [](RowCells& cells) {
    auto row = std::make_shared<LocksCfgs>();
    row->_UUID = cells.Int(0);
    row->_Term = cells.IntList(1);
    // Must come before the map is used: a cell that failed reads as 0 or an empty list, which
    // would pass for real data.
    if (cells.failed()) return;
    if (_map->contains(row->_UUID)) return cells.Reject(fmt::format("repeats level {}", row->_UUID));
    _map->emplace(row->_UUID, std::move(row));
  });
}

std::shared_ptr<const LocksCfgs> LocksCfgs::Get(int UUID) {
  if (!_map) return nullptr;
  auto it = _map->find(UUID);
  return it == _map->end() ? nullptr : it->second;
}

void LocksCfgs::Reset() { _map.reset(); }

}  // namespace cfgs
