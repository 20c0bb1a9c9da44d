/*
 * Holds the name in memory and picks, on each read, between it and the English default by the
 * language in use.
 */
#include "gamedata/db_rank.h"

#include "config/lang/qo_lang.h"
#include "gamedata/saves.h"

namespace gamedata {

DBRank::DBRank(engine::Runtime& runtime)
    : _saves(runtime),
      _rankName(_saves.GetString(_saveKeys_RankName, DEFAULT_NAME)),
      _typed(_saves.Has(_saveKeys_RankName)) {}

const std::string& DBRank::rankName() const {
  // Static because the caller gets a reference that must outlive this call.
  static const std::string english = DEFAULT_NAME_EN;
  return !_typed && qoro::lang::QoLang::Lang() == qoro::lang::QoLang::EN ? english : _rankName;
}

void DBRank::SetName(std::string v) {
  _typed = true;
  _rankName = std::move(v);
  _saves.SetString(_saveKeys_RankName, _rankName);
}

}  // namespace gamedata
