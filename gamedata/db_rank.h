#pragma once

#include <string>

namespace gamedata {

// The player's display name.
class DBRank {
 public:
  static constexpr const char* _saveKeys_RankName = "glint_box_RankName";
  static constexpr const char* DEFAULT_NAME = "小菜";

  DBRank();

  const std::string& rankName() const { return _rankName; }
  // Taken as typed.
  void SetName(std::string v);

 private:
  std::string _rankName;
};

}  // namespace gamedata
