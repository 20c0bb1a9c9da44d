// glint_home_preview: the home screen, or one of its windows over it, in a real window, for
// looking at its layout: glint_home_preview [--open NAME] [--stars N] [--no-power] [glintbox
// options]. NAME: home (the default), sets, rank, info, name, power, sign, alert, alert2.

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/platform/command_line.h"
#include "engine/platform/window_loop.h"
#include "framework/game.h"
#include "framework/notf.h"
#include "gamedata/db.h"
#include "modules/common/alert_data.h"
#include "modules/common/open_window.h"
#include "modules/game_start.h"
#include "modules/mainui/info_window.h"
#include "modules/mainui/power_window.h"
#include "modules/mainui/rank_window.h"
#include "modules/mainui/set_name_window.h"
#include "modules/mainui/set_window.h"
#include "modules/mainui/sign_window.h"

namespace {

using namespace modules::mainui;
using namespace modules::common;
using gamedata::DB;

// Gives false both for a name it does not know and for a window that OpenWind returns as null: the
// failed inner `if` drops through to the last return.
bool OpenNamed(Game& game, const std::string& name) {
  if (name == "home") return true;
  if (name == "sets") {
    // The comma runs Show first and then makes the return value true.
    if (auto* w = modules::common::OpenWind<SetWindow>(SetWindow::PATH)) return w->Show(), true;
  } else if (name == "rank") {
    if (auto* w = modules::common::OpenWind<RankWindow>(RankWindow::PATH)) return w->Show(), true;
  } else if (name == "info") {
    if (auto* w = modules::common::OpenWind<InfoWindow>(InfoWindow::PATH)) return w->Show(), true;
  } else if (name == "name") {
    if (auto* w = modules::common::OpenWind<SetNameWindow>(SetNameWindow::PATH))
      return w->Show(nullptr), true;
  } else if (name == "power") {
    if (auto* w = modules::common::OpenWind<PowerWindow>(PowerWindow::PATH)) return w->Show(), true;
  } else if (name == "sign") {
    if (auto* w = modules::common::OpenWind<SignWindow>(SignWindow::PATH)) return w->Show(), true;
  } else if (name == "alert") {
    // The alerts go out as a message and not through OpenWind, so true says that it was sent, not
    // that a window is up.
    game.Send(mvc::Notf::ALERT, std::make_shared<AlertData>("体力不足"));
    return true;
  } else if (name == "alert2") {
    game.Send(mvc::Notf::ALERT, std::make_shared<AlertData>("要离开吗？这一关的进度会丢失。", nullptr,
                                                            nullptr, std::nullopt, ""));
    return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args;
  std::string open = "home";
  // Optional, because 0 is a count one may ask for and must differ from no --stars.
  std::optional<int> stars;
  bool noPower = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--open" && i + 1 < argc) {
      open = argv[++i];
    } else if (arg == "--stars" && i + 1 < argc) {
      stars = std::stoi(argv[++i]);
    } else if (arg == "--no-power") {
      noPower = true;
    } else {
      // What is not known here is kept in order for ParseCommandLine, and so is an --open or
      // --stars that ends the line without its value.
      args.push_back(arg);
    }
  }
  std::string error;
  auto line = engine::ParseCommandLine(args, error);
  if (!line) {
    std::fprintf(stderr, "glint_home_preview: %s\n", error.c_str());
    return 2;
  }
  engine::Runtime runtime(line->runtime);
  if (!engine::OpenWindow(runtime, *line)) return 1;
  Game* game = modules::StartGame(runtime);
  if (game == nullptr) return 1;
  // Passes a difference, not a total: with 12 stars in hand, --stars 30 passes 18. Stars and power
  // are set before the main screen is asked for.
  if (stars) DB::star->StarChange(*stars - DB::star->Star());
  if (noPower) {
    // Again a difference: a power of 5 passes -5.
    DB::time->ChangePower(-DB::time->GetPower());
    DB::time->_powerTime = DB::time->GetUTC() - 100;
  }
  game->Send(mvc::Notf::SHOW_MODULE, "MainUI", true);
  // Comes after the message for the main screen, since the windows lie over it.
  if (!OpenNamed(*game, open)) {
    std::fprintf(stderr, "glint_home_preview: no window '%s'\n", open.c_str());
    // The same code as for a bad command line, as the name came from there; 1 is for a window or a
    // game that did not start.
    return 2;
  }
  engine::RunWindowFrames(runtime, *line, 90);
  return 0;
}
