#pragma once

#include "gamedata/saves.h"

namespace gamedata {

// The star balance and the star boxes opened with it.
class DBStar {
 public:
  static constexpr const char* _saveKeys_Star = "glint_box_star";
  static constexpr const char* _saveKeys_Boxn = "glint_box_boxn";

  explicit DBStar(engine::Runtime& runtime);

  int Star() const { return _star; }

  // Sends "STAR_CHANGE" with the change.
  void StarChange(int nums);
  // Stars the next box costs: 1000 for each of the first three, 2000 after.
  int GetBoxsStar() const;
  // Pays for the next box and counts it; the caller checks the balance first.
  void OpenBoxs();

 private:
  Saves _saves;
  int _star = 0;
  int _boxN = 0;
};

}  // namespace gamedata
