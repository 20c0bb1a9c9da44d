/*
 * Tracks the star balance and the number of opened boxes, which decides the price of the next one.
 */
#include "gamedata/db_star.h"

#include "framework/util/saturating.h"
#include "gamedata/notify.h"
#include "gamedata/saves.h"

namespace gamedata {

DBStar::DBStar() {
  _star = Saves::GetIntAtLeast(_saveKeys_Star, 0, 0);
  _boxN = Saves::GetIntAtLeast(_saveKeys_Boxn, 0, 0);
}

void DBStar::StarChange(int nums) {
  _star = qoro::util::AddSat(_star, nums);
  Saves::SetInt(_saveKeys_Star, _star);
  Notify(mvc::Notf::STAR_CHANGE, nums);
}

int DBStar::GetBoxsStar() const { return _boxN < 3 ? 1000 : 2000; }

void DBStar::OpenBoxs() {
  // Pays before counting: with _boxN at 2 this charges 1000, while counting first would charge
  // 2000.
  StarChange(-GetBoxsStar());
  _boxN = qoro::util::AddSat(_boxN, 1);
  Saves::SetInt(_saveKeys_Boxn, _boxN);
}

}  // namespace gamedata
