#include "gamedata/db_star.h"

#include "gamedata/notify.h"
#include "gamedata/saves.h"

namespace gamedata {

DBStar::DBStar() {
  _star = Saves::GetInt(_saveKeys_Star, 0);
  _boxN = Saves::GetInt(_saveKeys_Boxn, 0);
}

void DBStar::StarChange(int nums) {
  _star += nums;
  Saves::SetInt(_saveKeys_Star, _star);
  Notify(mvc::Notf::STAR_CHANGE, nums);
}

int DBStar::GetBoxsStar() const { return _boxN < 3 ? 1000 : 2000; }

void DBStar::OpenBoxs() {
  StarChange(-GetBoxsStar());
  _boxN += 1;
  Saves::SetInt(_saveKeys_Boxn, _boxN);
}

}  // namespace gamedata
