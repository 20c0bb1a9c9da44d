#include "config/cfgs/level_cfgs.h"

#include <fmt/format.h>

#include "config/cfgs/row_reader.h"
#include "engine/core/log.h"

std::optional<std::unordered_map<int, std::shared_ptr<const LevelCfgs>>> LevelCfgs::_map;

void LevelCfgs::Parse(const std::shared_ptr<const Table>& data) {
  if (_map) return;
  _map.emplace();
  cfgs::ReadRows(data, "LevelCfgs", 3, [](cfgs::RowCells& cells) {
    auto row = std::make_shared<LevelCfgs>();
    row->_UUID = cells.Int(0);
    row->_Term = cells.IntList(1);
    row->_Time = cells.Int(2);
    if (cells.failed()) return;
    if (_map->contains(row->_UUID)) return cells.Reject(fmt::format("repeats level {}", row->_UUID));
    _map->emplace(row->_UUID, std::move(row));
    ++MaxLevs;
  });
  // The spawner reads rows 1 to MaxLevs unchecked: stop the count at the first gap, so a
  // skipped or missing row turns the levels from there on into composed ones, not a hole.
  for (int level = 1; level <= MaxLevs; ++level) {
    if (_map->contains(level)) continue;
    engine::Log::Error("table {}: level {} is missing; levels {} and up are composed at random",
                       data ? data->name : "?", level, level);
    MaxLevs = level - 1;
    break;
  }
}

std::shared_ptr<const LevelCfgs> LevelCfgs::Get(int ID) {
  if (!_map) return nullptr;
  auto it = _map->find(ID);
  return it == _map->end() ? nullptr : it->second;
}

void LevelCfgs::Reset() {
  _map.reset();
  MaxLevs = 0;
}
