// glint_window_preview: one window of the level's end over the play field, in a real window,
// for looking at its layout: glint_window_preview --open NAME [--level N] [glintbox options].
// NAME: result, unlock, overflow, timeover, peddle, aid, pause, award, rewards, shop.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/platform/command_line.h"
#include "engine/platform/window_loop.h"
#include "framework/game.h"
#include "framework/notf.h"
#include "gamedata/db_comm.h"
#include "gamedata/saves.h"
#include "modules/common/award_window.h"
#include "modules/common/get_tool_window.h"
#include "modules/common/open_window.h"
#include "modules/common/shop_window.h"
#include "modules/fight/main/aid_window.h"
#include "modules/fight/main/overflow_window.h"
#include "modules/fight/main/pause_window.h"
#include "modules/fight/main/peddle_window.h"
#include "modules/fight/main/restult_window.h"
#include "modules/fight/main/time_over_window.h"
#include "modules/fight/main/unlock_window.h"
#include "modules/game_start.h"
#include "modules/module_cfgs.h"

namespace {

using namespace modules::fight::main;
using namespace modules::common;

// The game as it starts, at `level`, with play on show under the window.
void Build(engine::Runtime& runtime, int level) {
  // The level is saved before start-up reads the saved data; then the field shows it.
  gamedata::Saves(runtime).SetInt(gamedata::DBComm::_saveKeys_Levs, level);
  Game* game = modules::StartGame(runtime);
  // A null game means start-up failed to give one; the message is then skipped and main still goes
  // on to OpenNamed.
  if (game != nullptr) game->Send(mvc::Notf::SHOW_MODULE, std::string(modules::ModuleCfgs::FIGHT), true);
}

// Each branch opens one window by its class's PATH and fills it with fixed sample arguments, so no
// level has to be played to its end first. The comma in the return statements drops whatever Show
// gives back and yields true. A new name needs a branch here.
bool OpenNamed(engine::Runtime& runtime, const std::string& name) {
  if (name == "result") {
    if (auto* w = OpenWind<RestultWindow>(runtime, RestultWindow::PATH)) return w->Show(36), true;
  } else if (name == "unlock") {
    if (auto* w = OpenWind<UnlockWindow>(runtime, UnlockWindow::PATH)) return w->Show({}), true;
  } else if (name == "overflow") {
    if (auto* w = OpenWind<OverflowWindow>(runtime, OverflowWindow::PATH)) return w->Show(), true;
  } else if (name == "timeover") {
    if (auto* w = OpenWind<TimeOverWindow>(runtime, TimeOverWindow::PATH)) return w->Show(), true;
  } else if (name == "peddle") {
    if (auto* w = OpenWind<PeddleWindow>(runtime, PeddleWindow::PATH)) return w->Show(), true;
  } else if (name == "aid") {
    if (auto* w = OpenWind<AidWindow>(runtime, AidWindow::PATH)) return w->Show(3, {}), true;
  } else if (name == "pause") {
    if (auto* w = OpenWind<PauseWindow>(runtime, PauseWindow::PATH)) return w->Show(), true;
  } else if (name == "award") {
    if (auto* w = OpenWind<AwardWindow>(runtime, AwardWindow::PATH)) return w->Show(1, {}), true;
  } else if (name == "rewards") {
    if (auto* w = OpenWind<GetToolWindow>(runtime, GetToolWindow::PATH))
      return w->Show({{5, 1}, {2, 2}, {3, 1}}, false), true;
  } else if (name == "shop") {
    if (auto* w = OpenWind<ShopWindow>(runtime, ShopWindow::PATH)) return w->Show(), true;
  }
  // Reached in two cases: the name matches no branch, or it matches but OpenWind gave null. The
  // caller cannot tell them apart and prints the same message for both.
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args;
  std::string open = "result";
  int level = 3;
  // Takes out this tool's own two options and keeps the rest, in order, for the engine's parser.
  // With "--open shop --level 5 --x", open becomes "shop", level 5, and args holds only "--x".
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // The bound check keeps argv[++i] inside the array. An "--open" that comes last, with no
    // value, falls through to args and is left to ParseCommandLine.
    if (arg == "--open" && i + 1 < argc) {
      open = argv[++i];
    } else if (arg == "--level" && i + 1 < argc) {
      level = std::stoi(argv[++i]);
    } else {
      args.push_back(arg);
    }
  }
  std::string error;
  auto line = engine::ParseCommandLine(args, error);
  // Exit code 2 marks a bad command line or window name, 1 a real window that could not be opened.
  if (!line) {
    std::fprintf(stderr, "glint_window_preview: %s\n", error.c_str());
    return 2;
  }
  engine::Runtime runtime(line->runtime);
  if (!engine::OpenWindow(runtime, *line)) return 1;
  // Must come before OpenNamed, so that the game is started and the field requested before a
  // window is laid over it.
  Build(runtime, level);
  if (!OpenNamed(runtime, open)) {
    std::fprintf(stderr, "glint_window_preview: no window '%s'\n", open.c_str());
    return 2;
  }
  engine::RunWindowFrames(runtime, *line, 150);
  return 0;
}
