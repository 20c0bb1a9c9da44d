/*
 * Maps sound names to their clip data. Each Parse starts from an empty map, so a null table also
 * drops the earlier sounds.
 */
#include "config/cfgs/sound_cfgs.h"

#include "config/cfgs/row_reader.h"

namespace cfgs {

std::unordered_map<std::string, std::shared_ptr<const SoundCfgs>> SoundCfgs::_dic;

void SoundCfgs::Parse(const std::shared_ptr<const Table>& table) {
  _dic = {};
  ReadRows(table, "SoundCfgs", 4, [](RowCells& cells) {
    auto row = std::make_shared<SoundCfgs>();
    row->_UUID = cells.Str(0);
    row->_Type = cells.Int(1);
    row->_Loop = cells.Int(2);
    row->_Path = "sound/" + cells.Str(3);
    if (cells.failed()) return;
    // std::move is only a cast, so the key is still read from the row before the assignment takes
    // the pointer over.
    _dic[row->_UUID] = std::move(row);
  });
}

std::shared_ptr<const SoundCfgs> SoundCfgs::Get(const std::string& ID) {
  auto it = _dic.find(ID);
  return it == _dic.end() ? nullptr : it->second;
}

void SoundCfgs::Reset() { _dic.clear(); }

}  // namespace cfgs
