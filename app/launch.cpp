/*
 * Turns the parsed options into a started game: UseHost may give the runtime a host, then Launch
 * applies the options around StartGame. The saved level has to be written before that call and the
 * relaxed setting applied after it, because DB::sets must already be loaded.
 */
#include "app/launch.h"

#include <string>

#include "app/app_options.h"
#include "app/bot_host.h"
#include "bridge/host_player.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/data_directory.h"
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
  if (options.field) gamedata::Saves(runtime).SetInt(gamedata::DBComm::_saveKeys_Levs, *options.field);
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

std::shared_ptr<BotHost> UseHost(engine::Runtime& runtime, const AppOptions& options) {
  // A null result also reaches Autoplay when a host was named, so its caller must accept having no
  // bot host.
  if (options.mode != Mode::kAutoplay || !runtime.options().host.empty()) return nullptr;
  auto host = std::make_shared<BotHost>(engine::DataDirectory(runtime.options()));
  runtime.Get<bridge::HostPlayer>().SetCurrentActivity(host);
  return host;
}

}  // namespace app
