#pragma once

#include <map>

#include "gamedata/saves.h"

namespace gamedata {

// Owned counts of the tools: 1 hint, 2 take back, 3 freeze, 4 shuffle.
class DBTool {
 public:
  static constexpr const char* _saveKeys_Tool1 = "glint_box_Tool1";
  static constexpr const char* _saveKeys_Tool2 = "glint_box_Tool2";
  static constexpr const char* _saveKeys_Tool3 = "glint_box_Tool3";
  static constexpr const char* _saveKeys_Tool4 = "glint_box_Tool4";
  // Change writes "glint_box_Tool" followed by the tool number.
  static constexpr const char* _saveKeys_ToolA = "glint_box_Tool";

  explicit DBTool(engine::Runtime& runtime);

  // The count of tool UUID; 0 for a tool without an entry.
  int Get(int UUID) const;
  // Adds nums (unclamped) and sends "TOOL_CHANGE" with UUID and nums.
  void Change(int UUID, int nums);

  int Tool1() const { return Get(1); }
  int Tool2() const { return Get(2); }
  int Tool3() const { return Get(3); }
  int Tool4() const { return Get(4); }

 private:
  Saves _saves;
  std::map<int, int> _dicTool;
};

}  // namespace gamedata
