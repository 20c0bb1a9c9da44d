#pragma once

#include <string>
#include <string_view>

#include "gamedata/saves.h"

namespace gamedata {

// The player's switches (1 on, 0 off): sound, vibration, relaxed play (levels without a clock)
// and reduced motion (no shakes or flashes, shorter and gentler flights); and the language the
// player chose.
class DBSets {
 public:
  static constexpr const char* _saveKeys_SetSound = "glint_box_SetSound";
  static constexpr const char* _saveKeys_SetVibra = "glint_box_SetVibra";
  static constexpr const char* _saveKeys_SetRelax = "glint_box_SetRelax";
  static constexpr const char* _saveKeys_SetCalm = "glint_box_SetCalm";
  // "cn" or "en"; absent until the first start has chosen one.
  static constexpr const char* _saveKeys_SetLang = "glint_box_SetLang";

  // Also switches haptics to the saved state and writes it back as 1 or 0: a stored value
  // other than 1 means off.
  explicit DBSets(engine::Runtime& runtime);

  bool sound() const { return _sound == 1; }
  bool vibra() const { return _vibra == 1; }
  // Relaxed play is off and motion is full unless the player (or the run) chose otherwise.
  bool relax() const { return _relax == 1 || _relaxRun; }
  bool calm() const { return _calm == 1; }

  // Sends "SET_MUSIC_VOLUME" and then "SET_VOICE_VOLUME", each with the new value.
  void SetSound(int v);
  // Switches haptics on for a non-zero value. Sends nothing.
  void SetVibra(int v);
  // Saved; a level already on show keeps its clock (or its lack of one) to its end.
  void SetRelax(int v);
  void SetCalm(int v);
  // Relaxed play for this run only (`--relaxed`), leaving the saved choice as it is.
  void RelaxForRun() { _relaxRun = true; }

  // The saved language, or empty when none is saved (or what is saved is no edition).
  const std::string& lang() const { return _lang; }
  // Saves `v` ("cn" or "en") and puts it in use at once: open screens change with it.
  void SetLang(std::string_view v);

 private:
  Saves _saves;
  // Whose haptics and labels follow the switches.
  engine::Runtime* _runtime;
  int _sound = 1;
  int _vibra = 1;
  int _relax = 0;
  int _calm = 0;
  bool _relaxRun = false;
  std::string _lang;
};

}  // namespace gamedata
