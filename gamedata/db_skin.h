#pragma once

#include <string>
#include <vector>

#include "gamedata/saves.h"

namespace gamedata {

// Skins: element 0 of the list is the skin in use, element k (1 to 6) is 1 when skin k is owned.
class DBSkin {
 public:
  static constexpr const char* _saveKeys_Skin = "glint_box_Skin";
  static constexpr const char* DEFAULT = "1-1-0-0-0-0-0";

  // A stored list that is damaged (a piece that is not a number, fewer than seven pieces)
  // reads as the default for the bad or missing entries, with one logged error. A skin in use
  // that is no skin of the list is damage too: skin 1 is put in use.
  explicit DBSkin(engine::Runtime& runtime);

  // Writes the list, joined by "-".
  void Save();
  // Marks skin UUID owned; sends "SKIN_GETS" with UUID.
  void AddSkin(int UUID);
  // Skins are 1 to 6 here as on load: any other UUID (0, the in-use entry, included) is
  // refused with one logged error and changes nothing.
  // Puts skin UUID in use (ownership is the caller's to check); sends "CHANGE_SKIN".
  void ChangSkin(int UUID);
  bool Check(int UUID) const;
  int GetSkin() const { return _lisSkin[0]; }
  // The list itself.
  std::vector<int>& GetList() { return _lisSkin; }

 private:
  Saves _saves;
  bool InRange(int UUID, const char* what) const;

  std::vector<int> _lisSkin;
};

}  // namespace gamedata
