#include "gamedata/db.h"

namespace gamedata {

void DB::Init() {
  comm = std::make_unique<DBComm>();
  star = std::make_unique<DBStar>();
  tool = std::make_unique<DBTool>();
  time = std::make_unique<DBTime>();
  skin = std::make_unique<DBSkin>();
  sets = std::make_unique<DBSets>();
  rank = std::make_unique<DBRank>();
  lesson = std::make_unique<DBLesson>();
}

}  // namespace gamedata
