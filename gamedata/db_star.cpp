/*
 * Keeps the star balance and the count of opened boxes, which sets the next price.
 */
#include "gamedata/db_star.h"

#include "framework/util/saturating.h"
#include "gamedata/notify.h"
#include "gamedata/saves.h"

namespace gamedata {

DBStar::DBStar(engine::Runtime& runtime) : _saves(runtime) {
  _star = _saves.GetIntAtLeast(_saveKeys_Star, 0, 0);
  _boxN = _saves.GetIntAtLeast(_saveKeys_Boxn, 0, 0);
}

void DBStar::StarChange(int nums) {
  _star = qoro::util::AddSat(_star, nums);
  _saves.SetInt(_saveKeys_Star, _star);
  Notify(mvc::Notf::STAR_CHANGE, nums);
}

int DBStar::GetBoxsStar() const { return _boxN < 3 ? 1000 : 2000; }

void DBStar::OpenBoxs() {
  // Must run before the count grows: with two boxes opened the third costs 1000, but counting
  // first would charge 2000.
  StarChange(-GetBoxsStar());
  _boxN = qoro::util::AddSat(_boxN, 1);
  _saves.SetInt(_saveKeys_Boxn, _boxN);
}

}  // namespace gamedata
