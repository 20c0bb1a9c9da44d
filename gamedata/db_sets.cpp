#include "gamedata/db_sets.h"

#include "engine/core/runtime.h"
#include "engine/platform/haptics.h"
#include "gamedata/notify.h"
#include "gamedata/saves.h"

namespace gamedata {

DBSets::DBSets() {
  _sound = Saves::GetInt(_saveKeys_SetSound, 1);
  _vibra = Saves::GetInt(_saveKeys_SetVibra, 1);
  _relax = Saves::GetInt(_saveKeys_SetRelax, 0) == 1 ? 1 : 0;
  _calm = Saves::GetInt(_saveKeys_SetCalm, 0) == 1 ? 1 : 0;
  SetVibra(_vibra == 1 ? 1 : 0);
}

void DBSets::SetSound(int v) {
  _sound = v;
  Saves::SetInt(_saveKeys_SetSound, v);
  Notify(mvc::Notf::SET_MUSIC_VOLUME, _sound);
  Notify(mvc::Notf::SET_VOICE_VOLUME, _sound);
}

void DBSets::SetVibra(int v) {
  _vibra = v;
  if (engine::Runtime* runtime = engine::Runtime::Current())
    runtime->Get<engine::Haptics>().SetActive(v != 0);
  Saves::SetInt(_saveKeys_SetVibra, v);
}

void DBSets::SetRelax(int v) {
  _relax = v != 0 ? 1 : 0;
  Saves::SetInt(_saveKeys_SetRelax, _relax);
}

void DBSets::SetCalm(int v) {
  _calm = v != 0 ? 1 : 0;
  Saves::SetInt(_saveKeys_SetCalm, _calm);
}

}  // namespace gamedata
