#pragma once

#include "gamedata/saves.h"

namespace gamedata {

// Which lessons the player has had, each shown once: a tool's lesson the first time it
// unlocks, and a short note the first time a tool is used. Saved as one bit set.
class DBLesson {
 public:
  static constexpr const char* _saveKeys_Lessons = "glint_box_Lessons";

  explicit DBLesson(engine::Runtime& runtime);

  // Tool `UUID`'s lesson (1 to 30).
  bool Taught(int UUID) const { return Has(UUID); }
  void SetTaught(int UUID) { Add(UUID); }
  // The note shown at a tool's first use.
  bool Noted(int UUID) const { return Has(UUID + kNotes); }
  void SetNoted(int UUID) { Add(UUID + kNotes); }

 private:
  Saves _saves;
  static constexpr int kNotes = 15;

  bool Has(int bit) const;
  void Add(int bit);

  int _bits = 0;
};

}  // namespace gamedata
