/*
 * Keeps the tool counts in a map filled from the save at construction. Reads are answered from the
 * map; a change updates the map, then the save, then notifies, so a listener already finds the new
 * count.
 */
#include "gamedata/db_tool.h"

#include <string>

#include "framework/util/saturating.h"
#include "gamedata/notify.h"
#include "gamedata/saves.h"

namespace gamedata {

DBTool::DBTool(engine::Runtime& runtime) : _saves(runtime) {
  // A tool never saved starts at 1, while a saved -3 reads as 0.
  _dicTool[1] = _saves.GetIntAtLeast(_saveKeys_Tool1, 1, 0);
  _dicTool[2] = _saves.GetIntAtLeast(_saveKeys_Tool2, 1, 0);
  _dicTool[3] = _saves.GetIntAtLeast(_saveKeys_Tool3, 1, 0);
  _dicTool[4] = _saves.GetIntAtLeast(_saveKeys_Tool4, 1, 0);
}

int DBTool::Get(int UUID) const {
  auto it = _dicTool.find(UUID);
  return it == _dicTool.end() ? 0 : it->second;
}

void DBTool::Change(int UUID, int nums) {
  // A sum beyond the int range stops at the limit instead of wrapping.
  int count = qoro::util::AddSat(Get(UUID), nums);
  _dicTool[UUID] = count;
  _saves.SetInt(std::string(_saveKeys_ToolA) + std::to_string(UUID), count);
  Notify(mvc::Notf::TOOL_CHANGE, UUID, nums);
}

}  // namespace gamedata
