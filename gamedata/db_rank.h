#pragma once

#include <string>

#include "gamedata/saves.h"

namespace gamedata {

// The player's display name: as typed, or until one is typed the edition's own default.
class DBRank {
 public:
  static constexpr const char* _saveKeys_RankName = "glint_box_RankName";
  static constexpr const char* DEFAULT_NAME = "小菜";
  static constexpr const char* DEFAULT_NAME_EN = "Rookie";

  explicit DBRank(engine::Runtime& runtime);

  const std::string& rankName() const;
  // Taken as typed.
  void SetName(std::string v);

 private:
  Saves _saves;
  std::string _rankName;
  bool _typed = false;
};

}  // namespace gamedata
