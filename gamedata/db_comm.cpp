/*
 * Loads the level, gold and flags once, then serves them from memory; each change updates the
 * field, then the store, and a gold change is announced last, when the new balance is already in
 * place.
 */
#include "gamedata/db_comm.h"

#include "framework/util/saturating.h"
#include "gamedata/notify.h"
#include "gamedata/saves.h"

namespace gamedata {

DBComm::DBComm(engine::Runtime& runtime) : _saves(runtime) {
  _gold = _saves.GetIntAtLeast(_saveKeys_Gold, 0, 0);
  _levs = _saves.GetIntAtLeast(_saveKeys_Levs, 1, 1);
  _priv = _saves.GetInt(_saveKeys_Privacy, 0);
  _guide = _saves.GetInt(_saveKeys_Guide, 0);
  if (debug) _levs = 5;
}

void DBComm::GoldChange(int nums) {
  _gold = qoro::util::AddSat(_gold, nums);
  _saves.SetInt(_saveKeys_Gold, _gold);
  Notify(mvc::Notf::GOLD_CHANGE, nums);
}

void DBComm::SetGuide() {
  _guide = 1;
  _saves.SetInt(_saveKeys_Guide, 1);
}

void DBComm::SetPriv(int v) {
  _priv = v;
  _saves.SetInt(_saveKeys_Privacy, v);
}

void DBComm::UpLevs() {
  _levs = qoro::util::AddSat(_levs, 1);
  _saves.SetInt(_saveKeys_Levs, _levs);
}

std::pair<int, int> DBComm::GetLock() const {
  int level = _levs;
  if (level < 6) return {0, 1};
  if (level > 62) return {1, 1};
  // Blocks of five levels: a two-step segment, then a three-step one.
  int r = (level - 1) % 5;
  // Levels 6 and 7 give 0/2 and 1/2, levels 8 to 10 give 0/3 to 2/3, and level 11 starts over at
  // 0/2.
  return r <= 1 ? std::pair{r, 2} : std::pair{r - 2, 3};
}

std::pair<int, int> DBComm::GetBoxs() const {
  int level = _levs;
  // Level 10 gives 4/5, level 11 gives 0/10.
  if (level <= 10) return {(level - 1) % 5, 5};
  return {(level - 1) % 10, 10};
}

}  // namespace gamedata
