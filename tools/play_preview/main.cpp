// glint_play_preview: the play HUD with its tool bar over the field, in a real window, for
// looking at it: glint_play_preview [--level N] [--stock A,B,C,D] [--use TOOL] [--collect N]
// [glintbox options]. --use presses a tool at the start, so the screenshot catches its
// cool-down running; --collect taps N elements of different kinds into the bar at the start.
// On level 1 the first-level guide opens over the field.
#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/platform/command_line.h"
#include "engine/platform/window_loop.h"
#include "framework/game.h"
#include "framework/notf.h"
#include "gamedata/db.h"
#include "gamedata/saves.h"
#include "modules/fight/core/element.h"
#include "modules/fight/core/factory.h"
#include "modules/fight/fight.h"
#include "modules/fight/fight_hud.h"
#include "modules/fight/fight_ui_view.h"
#include "modules/fight/main/tool_item.h"
#include "modules/game_start.h"
#include "modules/module_cfgs.h"

namespace {

using modules::fight::FightUIView;

bool Build(engine::Runtime& runtime, int level, const std::vector<int>& stock, int use, int collect) {
  // The level and stocks are saved before start-up reads the saved data; then the field shows it.
  gamedata::Saves(runtime).SetInt(gamedata::DBComm::_saveKeys_Levs, level);
  for (int id = 1; id <= 4 && id <= static_cast<int>(stock.size()); ++id) {
    gamedata::Saves(runtime).SetInt(gamedata::DBTool::_saveKeys_ToolA + std::to_string(id), stock[id - 1]);
  }
  Game* game = modules::StartGame(runtime);
  if (game == nullptr) return false;
  game->Send(mvc::Notf::SHOW_MODULE, std::string(modules::ModuleCfgs::FIGHT), true);
  auto* fight = dynamic_cast<modules::fight::Fight*>(game->GetModule(modules::fight::Fight::NAME).Get());
  auto* hud = fight != nullptr ? dynamic_cast<FightUIView*>(fight->main()) : nullptr;
  if (hud == nullptr) return false;
  std::set<int> kinds;
  for (const auto& element : fight->factory()->elements()) {
    if (static_cast<int>(kinds.size()) >= collect) break;
    if (!element || !kinds.insert(element->UUID()).second) continue;
    game->Send(mvc::Notf::FIGHT_COLLECT_ELEMENT, element.Get());
  }
  if (use >= 1 && use <= 4) {
    engine::GameObject* slot = hud->gameObject().Find("tools/tool" + std::to_string(use));
    if (auto* tool = slot ? slot->GetComponent<modules::fight::main::ToolItem>() : nullptr)
      tool->OnDo(nullptr);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args;
  int level = 12;
  int use = 0;
  int collect = 0;
  std::vector<int> stock = {3, 0, 2, 5};
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--level" && i + 1 < argc) {
      level = std::stoi(argv[++i]);
    } else if (arg == "--use" && i + 1 < argc) {
      use = std::stoi(argv[++i]);
    } else if (arg == "--collect" && i + 1 < argc) {
      collect = std::stoi(argv[++i]);
    } else if (arg == "--stock" && i + 1 < argc) {
      stock.clear();
      std::stringstream list(argv[++i]);
      for (std::string cell; std::getline(list, cell, ',');) stock.push_back(std::stoi(cell));
    } else {
      args.push_back(arg);
    }
  }
  std::string error;
  auto line = engine::ParseCommandLine(args, error);
  if (!line) {
    std::fprintf(stderr, "glint_play_preview: %s\n", error.c_str());
    return 2;
  }
  engine::Runtime runtime(line->runtime);
  if (!engine::OpenWindow(runtime, *line)) return 1;
  if (!Build(runtime, level, stock, use, collect)) return 1;
  engine::RunWindowFrames(runtime, *line, 150);
  return 0;
}
