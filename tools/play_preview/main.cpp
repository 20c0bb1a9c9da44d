// glint_play_preview: the play HUD with its tool bar over the field, in a real window, for
// looking at it: glint_play_preview [--level N] [--stock A,B,C,D] [--use TOOL] [glintbox options].
// --use presses a tool at the start, so the screenshot catches its cool-down running. On
// level 1 the first-level guide opens over the field.
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "compui/compui_components.h"
#include "compui/qo_comp_ui.h"
#include "config/asset_ctrl.h"
#include "config/cfgs/locks_cfgs.h"
#include "config/cfgs/model_cfgs.h"
#include "config/cfgs/scale_cfgs.h"
#include "config/cfgs/sound_cfgs.h"
#include "config/config_components.h"
#include "config/lang/qo_lang.h"
#include "engine/assets/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/platform/command_line.h"
#include "engine/platform/key_value_store.h"
#include "engine/platform/window_loop.h"
#include "engine/ui/canvas.h"
#include "framework/game.h"
#include "framework/mvc/qo_module.h"
#include "framework/notf.h"
#include "gamedata/db.h"
#include "modules/fight/core/element.h"
#include "modules/fight/core/field_trial.h"
#include "modules/fight/fight_guide_view.h"
#include "modules/fight/fight_ui_view.h"
#include "modules/fight/main/tool_item.h"
#include "modules/fight/main/wind_open.h"
#include "modules/layer/layer.h"
#include "modules/module_components.h"

namespace {

using modules::fight::FightGuideView;
using modules::fight::FightUIView;

// Stands in for the play module: the HUD's handlers and the guide's opening.
class PlayHost : public qoro::mvc::QoModule {
 public:
  explicit PlayHost(FightUIView* hud) : QoModule("PlayPreview"), hud_(hud) {}
  qoro::mvc::ListenList Listen() override {
    return {hud_->Listen(), mvc::Notf::FIGHT_SHOW_GUIDE, qoro::Bind(this, &PlayHost::OnShowGuide)};
  }
  void OnShowGuide(std::vector<engine::Ref<Element>> list) {
    if (auto* guide = modules::fight::main::OpenWind<FightGuideView>(FightGuideView::PATH)) guide->Show(std::move(list));
  }

 private:
  FightUIView* hud_;
};

bool Build(engine::Runtime& runtime, int level, const std::vector<int>& stock, int use) {
  engine::ComponentRegistry& registry = engine::ComponentRegistry::Global();
  qoro::compui::RegisterCompuiComponents(registry);
  modules::RegisterModuleComponents(registry);
  RegisterConfigComponents(registry);
  qoro::compui::QoCompUI::W = 750;
  qoro::compui::QoCompUI::H = 750 * engine::Screen::height() / engine::Screen::width();
  engine::Scene& scene = runtime.scene();
  engine::GameObject* ui = scene.CreateObject("RootUI", nullptr, true);
  ui->AddComponent<engine::Canvas>();
  engine::GameObject* flat = scene.CreateObject("Root2D");
  engine::GameObject* world = scene.CreateObject("Root3D");
  Game::SetStartCommand(nullptr);
  Game* game = scene.CreateObject("Game")->AddComponent<Game>();
  auto* layer = scene.CreateObject("Layer")->AddComponent<modules::layer::Layer>();
  layer->InitRoot(&ui->transform(), &flat->transform(), &world->transform());
  using com::qoro::core::AssetCtrl;
  cfgs::SoundCfgs::Parse(AssetCtrl::GetTb("cfgs/sound_cfgs"));
  cfgs::LocksCfgs::Parse(AssetCtrl::GetTb("cfgs/locks_cfgs"));
  ModelCfgs::Parse(AssetCtrl::GetTb("cfgs/model_cfgs"));
  ScaleCfgs::Parse(AssetCtrl::GetTb("cfgs/scale_cfgs"));
  qoro::lang::QoLang::InitLang(AssetCtrl::GetTb("lang/cn"));
  game->Send(mvc::Notf::SHOW_MODULE, "Sound", true);
  runtime.Get<engine::KeyValueStore>().SetInt(gamedata::DBComm::_saveKeys_Levs, level);
  gamedata::DB::Init();
  for (int id = 1; id <= 4 && id <= static_cast<int>(stock.size()); ++id) {
    gamedata::DB::tool->Change(id, stock[id - 1] - gamedata::DB::tool->Get(id));
  }
  auto* hud = modules::fight::main::OpenWind<FightUIView>(FightUIView::PATH);
  if (hud == nullptr) return false;
  scene.CreateObject("PlayPreview")->AddComponent<PlayHost>(hud);
  if (modules::fight::FieldTrial::Open(level) == nullptr) return false;
  hud->Show();
  if (use >= 1 && use <= 4) {
    engine::GameObject* slot = hud->gameObject().Find("tools/tool" + std::to_string(use));
    if (auto* tool = slot ? slot->GetComponent<modules::fight::main::ToolItem>() : nullptr) tool->OnDo(nullptr);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args;
  int level = 12;
  int use = 0;
  std::vector<int> stock = {3, 0, 2, 5};
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--level" && i + 1 < argc) {
      level = std::stoi(argv[++i]);
    } else if (arg == "--use" && i + 1 < argc) {
      use = std::stoi(argv[++i]);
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
  if (!Build(runtime, level, stock, use)) return 1;
  engine::RunWindowFrames(runtime, *line, 150);
  return 0;
}
