#pragma once

#include <memory>

#include "gamedata/db_comm.h"
#include "gamedata/db_lesson.h"
#include "gamedata/db_rank.h"
#include "gamedata/db_sets.h"
#include "gamedata/db_skin.h"
#include "gamedata/db_star.h"
#include "gamedata/db_time.h"
#include "gamedata/db_tool.h"

namespace engine {
class Runtime;
}

namespace gamedata {

// The saved data of the game. Screens read the objects directly and change values only
// through their methods, each of which writes the key/value store at once.
class DB {
 public:
  static inline std::unique_ptr<DBComm> comm;
  static inline std::unique_ptr<DBStar> star;
  static inline std::unique_ptr<DBTool> tool;
  static inline std::unique_ptr<DBTime> time;
  static inline std::unique_ptr<DBSkin> skin;
  static inline std::unique_ptr<DBSets> sets;
  static inline std::unique_ptr<DBRank> rank;
  static inline std::unique_ptr<DBLesson> lesson;

  // Loads every object from `runtime`'s store, in the order above. Also starts the sign-in
  // cycle and power clock, and switches haptics to the saved setting. The objects go when
  // the runtime ends.
  static void Init(engine::Runtime& runtime);
  // Drops every object (nothing is written).
  static void Clear();

  // Reduced motion is chosen (no shakes or flashes, shorter and gentler flights).
  static bool calm() { return sets && sets->calm(); }

 private:
  // The runtime the objects were last loaded from, which clears them when it ends.
  static inline engine::Runtime* _bound = nullptr;
};

}  // namespace gamedata
