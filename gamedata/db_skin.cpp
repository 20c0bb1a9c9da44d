#include "gamedata/db_skin.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "gamedata/notify.h"
#include "gamedata/number_list.h"
#include "gamedata/saves.h"

namespace gamedata {

DBSkin::DBSkin(engine::Runtime& runtime) : _saves(runtime) {
  _lisSkin = ReadNumberList(_saves.GetString(_saveKeys_Skin, DEFAULT), '-', DEFAULT, _saveKeys_Skin);
  const int in_use = _lisSkin[0];
  if (in_use < 1 || in_use >= static_cast<int>(_lisSkin.size())) {
    // The screens would look for the pictures of a skin there is none of.
    engine::Log::Error("saved data \"{}\": skin {} in use is no skin of the list; using skin 1",
                       _saveKeys_Skin, in_use);
    _lisSkin[0] = 1;
  }
}

void DBSkin::Save() { _saves.SetString(_saveKeys_Skin, fmt::format("{}", fmt::join(_lisSkin, "-"))); }

void DBSkin::AddSkin(int UUID) {
  if (!InRange(UUID, "AddSkin")) return;
  _lisSkin[UUID] = 1;
  Save();
  Notify(mvc::Notf::SKIN_GETS, UUID);
}

void DBSkin::ChangSkin(int UUID) {
  if (!InRange(UUID, "ChangSkin")) return;
  _lisSkin[0] = UUID;
  Save();
  Notify(mvc::Notf::CHANGE_SKIN);
}

// The range test comes first, so an index outside the list answers false without reading the
// vector.
bool DBSkin::Check(int UUID) const { return InRange(UUID, "Check") && _lisSkin[UUID] == 1; }

bool DBSkin::InRange(int UUID, const char* what) const {
  // Entry 0 is the skin in use, not a skin: the same range the load accepts.
  if (UUID >= 1 && UUID < static_cast<int>(_lisSkin.size())) return true;
  engine::Log::Error("DBSkin::{}: no skin {} (skins are 1 to {})", what, UUID, _lisSkin.size() - 1);
  return false;
}

}  // namespace gamedata
