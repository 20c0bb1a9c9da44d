#include "app/launch.h"

#include <string>

#include "app/app_options.h"
#include "engine/core/log.h"
#include "framework/game.h"
#include "framework/notf.h"
#include "gamedata/db.h"
#include "gamedata/db_comm.h"
#include "gamedata/saves.h"
#include "modules/game_start.h"
#include "modules/module_cfgs.h"

namespace app {

Game* Launch(engine::Runtime& runtime, const AppOptions& options) {
  using modules::ModuleCfgs;
  // A developer's shortcut: the level is saved before the saved data is read.
  if (options.field) gamedata::Saves::SetInt(gamedata::DBComm::_saveKeys_Levs, *options.field);
  Game* game = modules::StartGame(runtime);
  if (game == nullptr) return nullptr;
  if (options.relaxed) {
    if (gamedata::DB::sets) {
      gamedata::DB::sets->RelaxForRun();
    } else {
      engine::Log::Error("--relaxed: the saved settings were not read; the run keeps its clock");
    }
  }
  // Autoplay starts on the home screen, as a player does.
  const bool play = options.mode == Mode::kBot || (options.field && options.mode != Mode::kAutoplay);
  if (play) game->Send(mvc::Notf::SHOW_MODULE, std::string(ModuleCfgs::FIGHT), true);
  return game;
}

}  // namespace app
