/*
 * Keeps lessons and notes in one int, loaded once and written back when a new bit is added.
 */
#include "gamedata/db_lesson.h"

#include "engine/core/log.h"
#include "gamedata/saves.h"

namespace gamedata {

DBLesson::DBLesson(engine::Runtime& runtime) : _saves(runtime) {
  _bits = _saves.GetInt(_saveKeys_Lessons, 0);
  if (_bits < 0) {
    engine::Log::Error("saves: '{}' holds {}, not a set of lessons; every lesson shows again",
                       _saveKeys_Lessons, _bits);
    _bits = 0;
  }
}

// Bit 31 is the sign, so usable bits end at 30; tool 3 has its lesson at bit 3 and its note at bit
// 18.
bool DBLesson::Has(int bit) const { return bit > 0 && bit < 31 && (_bits & (1 << bit)) != 0; }

void DBLesson::Add(int bit) {
  if (bit <= 0 || bit >= 31 || Has(bit)) return;
  _bits |= 1 << bit;
  _saves.SetInt(_saveKeys_Lessons, _bits);
}

}  // namespace gamedata
