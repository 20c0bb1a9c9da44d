/*
 * Loads the player's switches and language, then carries each change to memory, the store and
 * whatever depends on it: listeners for sound, the haptics for vibration, the labels for language.
 * Relaxed play and reduced motion are only stored, and readers ask for them.
 */
#include "gamedata/db_sets.h"

#include "config/lang/qo_lang.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/haptics.h"
#include "gamedata/notify.h"
#include "gamedata/saves.h"

namespace gamedata {

DBSets::DBSets(engine::Runtime& runtime) : _saves(runtime), _runtime(&runtime) {
  _sound = _saves.GetInt(_saveKeys_SetSound, 1);
  _vibra = _saves.GetInt(_saveKeys_SetVibra, 1);
  _relax = _saves.GetInt(_saveKeys_SetRelax, 0) == 1 ? 1 : 0;
  _calm = _saves.GetInt(_saveKeys_SetCalm, 0) == 1 ? 1 : 0;
  // Going through the setter puts the haptics in the saved state at start; it needs _runtime,
  // which the initializer list has already set.
  SetVibra(_vibra == 1 ? 1 : 0);
  const std::string saved = _saves.GetString(_saveKeys_SetLang, "");
  if (auto known = qoro::lang::QoLang::Known(saved)) {
    _lang = *known;
  } else if (!saved.empty()) {
    engine::Log::Error("saved data: {} holds \"{}\", no language; the system's language is used",
                       _saveKeys_SetLang, saved);
  }
}

void DBSets::SetSound(int v) {
  _sound = v;
  _saves.SetInt(_saveKeys_SetSound, v);
  Notify(mvc::Notf::SET_MUSIC_VOLUME, _sound);
  Notify(mvc::Notf::SET_VOICE_VOLUME, _sound);
}

void DBSets::SetVibra(int v) {
  _vibra = v;
  _runtime->Get<engine::Haptics>().SetActive(v != 0);
  _saves.SetInt(_saveKeys_SetVibra, v);
}

void DBSets::SetRelax(int v) {
  _relax = v != 0 ? 1 : 0;
  _saves.SetInt(_saveKeys_SetRelax, _relax);
}

void DBSets::SetCalm(int v) {
  _calm = v != 0 ? 1 : 0;
  _saves.SetInt(_saveKeys_SetCalm, _calm);
}

void DBSets::SetLang(std::string_view v) {
  auto known = qoro::lang::QoLang::Known(v);
  if (!known) {
    engine::Log::Error("settings: no language \"{}\"", v);
    return;
  }
  // Set and stored before Use, so code that runs during the switch reads the new choice from
  // lang().
  _lang = *known;
  _saves.SetString(_saveKeys_SetLang, _lang);
  qoro::lang::QoLang::Use(*_runtime, _lang);
}

}  // namespace gamedata
