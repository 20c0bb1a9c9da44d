#pragma once

namespace gamedata {

// The sound and vibration switches (1 on, 0 off).
class DBSets {
 public:
  static constexpr const char* _saveKeys_SetSound = "glint_box_SetSound";
  static constexpr const char* _saveKeys_SetVibra = "glint_box_SetVibra";

  // Also switches haptics to the saved state and writes it back as 1 or 0: a stored value
  // other than 1 means off.
  DBSets();

  bool sound() const { return _sound == 1; }
  bool vibra() const { return _vibra == 1; }

  // Sends "SET_MUSIC_VOLUME" and then "SET_VOICE_VOLUME", each with the new value.
  void SetSound(int v);
  // Switches haptics on for a non-zero value. Sends nothing.
  void SetVibra(int v);

 private:
  int _sound = 1;
  int _vibra = 1;
};

}  // namespace gamedata
