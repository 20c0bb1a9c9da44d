/*
 * Creates the save objects on one runtime and drops them together; a repeated Init replaces each
 * with a freshly loaded one.
 */
#include "gamedata/db.h"

#include "engine/core/runtime.h"

namespace gamedata {

void DB::Init(engine::Runtime& runtime) {
  comm = std::make_unique<DBComm>(runtime);
  star = std::make_unique<DBStar>(runtime);
  tool = std::make_unique<DBTool>(runtime);
  time = std::make_unique<DBTime>(runtime);
  skin = std::make_unique<DBSkin>(runtime);
  sets = std::make_unique<DBSets>(runtime);
  rank = std::make_unique<DBRank>(runtime);
  lesson = std::make_unique<DBLesson>(runtime);
  // They write into this runtime's store: none may outlive it.
  if (_bound != &runtime) runtime.AtEnd(&DB::Clear);
  _bound = &runtime;
}

void DB::Clear() {
  comm.reset();
  star.reset();
  tool.reset();
  time.reset();
  skin.reset();
  sets.reset();
  rank.reset();
  lesson.reset();
  // Forgetting the runtime lets the next Init register this hook again, while repeated Inits on
  // one bound runtime register it once.
  _bound = nullptr;
}

}  // namespace gamedata
