/*
 * Sets up a run of the game: registers the component types, builds the scene's roots and the
 * clearing camera, then wakes the Game. StartGame also hands ClearRunStatics to the runtime, to be
 * called at its end. The order matters, since waking the Game starts the first command, which
 * needs the roots in place.
 */
#include "modules/game_start.h"

#include "compui/compui_components.h"
#include "compui/qo_comp_ui.h"
#include "config/asset_ctrl.h"
#include "config/cfgs/const_cfgs.h"
#include "config/cfgs/level_cfgs.h"
#include "config/cfgs/locks_cfgs.h"
#include "config/cfgs/model_cfgs.h"
#include "config/cfgs/scale_cfgs.h"
#include "config/cfgs/sound_cfgs.h"
#include "config/config_components.h"
#include "config/lang/qo_lang.h"
#include "engine/assets/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "framework/framework_components.h"
#include "framework/game.h"
#include "gamedata/db.h"
#include "modules/com_start.h"
#include "modules/module_components.h"

namespace modules {

namespace {

// Behind the play field and every screen: the colour the game clears to.
constexpr engine::Color kClearColour = engine::Color::Hex(0x27344D);

}  // namespace

void RegisterGameComponents(engine::ComponentRegistry& registry) {
  qoro::RegisterFrameworkComponents(registry);
  RegisterConfigComponents(registry);
  qoro::compui::RegisterCompuiComponents(registry);
  RegisterModuleComponents(registry);
}

// These values are static and outlive the runtime; without the reset, a second run in the same
// process would start with the first one's data and tables.
void ClearRunStatics() {
  using namespace gamedata;
  DB::Clear();
  DBComm::debug = false;
  LevelCfgs::Reset();
  ModelCfgs::Reset();
  cfgs::LocksCfgs::Reset();
  ScaleCfgs::Reset();
  cfgs::SoundCfgs::Reset();
  cfgs::ConstCfgs::Reset();
  qoro::lang::QoLang::Reset();
  com::qoro::core::AssetCtrl::Reset();
  // The layout values go back to fixed starting figures, as a run may have changed them.
  qoro::compui::QoCompUI::W = mvc::ctrl::Com_Start::DESIGN_W;
  qoro::compui::QoCompUI::H = 1334;
  qoro::compui::QoCompUI::HOLE = nullptr;
  qoro::compui::QoCompUI::COUNT = 0;
  Game::SetStartCommand(nullptr);
}

Game* StartGame(engine::Runtime& runtime) {
  RegisterGameComponents(engine::ComponentRegistry::Global());
  runtime.AtEnd(&ClearRunStatics);

  engine::Scene& scene = runtime.scene();
  engine::GameObject* ui = scene.CreateObject("RootUI", nullptr, true);
  ui->AddComponent<engine::Canvas>();
  engine::GameObject* flat = scene.CreateObject("Root2D");
  engine::GameObject* world = scene.CreateObject("Root3D");

  // Draws nothing itself: it clears the screen, or only depth while the field covers it.
  auto* eye = scene.CreateObject("Main Camera")->AddComponent<engine::Camera>();
  eye->SetMain(true);
  // A low depth draws this camera before those with a higher one, so its clear does not wipe their
  // picture.
  eye->SetDepth(-10);
  // An empty mask matches no layer, so no object is drawn twice.
  eye->SetCullingMask(0);
  eye->SetBackgroundColor(kClearColour);

  // Has to come before the Game wakes, as that is when the command is needed; ClearRunStatics
  // takes it out again.
  Game::SetStartCommand<mvc::ctrl::Com_Start>();
  // The roots are set before the Game wakes: its creation sends "START" with them.
  engine::GameObject* holder = scene.CreateObject("Game");
  // On an inactive object the new component does not wake yet, which leaves time to fill in the
  // three roots.
  holder->SetActive(false);
  Game* game = holder->AddComponent<Game>();
  game->RootUI = &ui->transform();
  game->Root2D = &flat->transform();
  game->Root3D = &world->transform();
  // The Game wakes here, so anything its start relies on must be set above this line.
  holder->SetActive(true);
  return game;
}

}  // namespace modules
