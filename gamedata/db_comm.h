#pragma once

#include <utility>

#include "gamedata/saves.h"

namespace gamedata {

// Level, gold and the guide and privacy flags.
class DBComm {
 public:
  static constexpr const char* _saveKeys_Gold = "glint_box_gold";
  static constexpr const char* _saveKeys_Levs = "glint_box_levs";
  static constexpr const char* _saveKeys_Guide = "glint_box_guide";
  static constexpr const char* _saveKeys_Privacy = "glint_box_Privacy";

  // Development switch: the level reads as 5 in memory (the saved level is kept), and the
  // spawner builds every level with the first level's layout.
  static inline bool debug = false;

  explicit DBComm(engine::Runtime& runtime);

  int Gold() const { return _gold; }
  // The level the player plays next, from 1.
  int Levs() const { return _levs; }
  int Priv() const { return _priv; }
  int Guide() const { return _guide; }

  // Sends "GOLD_CHANGE" with the change.
  void GoldChange(int nums);
  void SetGuide();
  void SetPriv(int v);
  // Once per won level.
  void UpLevs();

  // Progress toward the next model unlock, (nows, maxs), for the level just finished.
  std::pair<int, int> GetLock() const;
  // Progress toward the next level chest, (nows, maxs).
  std::pair<int, int> GetBoxs() const;

 private:
  Saves _saves;
  int _gold = 0;
  int _levs = 1;
  int _priv = 0;
  int _guide = 0;
};

}  // namespace gamedata
