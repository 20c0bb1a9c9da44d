/*
 * Reads the name once at construction, then updates memory and store together on each change.
 */
#include "gamedata/db_rank.h"

#include "gamedata/saves.h"

namespace gamedata {

DBRank::DBRank() : _rankName(Saves::GetString(_saveKeys_RankName, DEFAULT_NAME)) {}

void DBRank::SetName(std::string v) {
  _rankName = std::move(v);
  Saves::SetString(_saveKeys_RankName, _rankName);
}

}  // namespace gamedata
