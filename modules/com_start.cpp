/*
 * Brings the game from three bare scene roots to its first screen. Execute checks its input, sets
 * the design size, builds the layers, opens the saved data, puts up the loading screen, parses the
 * tables, settles the language and then asks for the first modules. The order matters: UseLang
 * reads the settings that DB::Init creates.
 */
#include "modules/com_start.h"

#include <vector>

#include "compui/qo_comp_ui.h"
#include "config/asset_ctrl.h"
#include "config/cfgs/level_cfgs.h"
#include "config/cfgs/locks_cfgs.h"
#include "config/cfgs/model_cfgs.h"
#include "config/cfgs/scale_cfgs.h"
#include "config/cfgs/sound_cfgs.h"
#include "config/lang/qo_lang.h"
#include "engine/assets/asset_store.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "framework/game.h"
#include "framework/notf.h"
#include "gamedata/db.h"
#include "modules/layer/layer.h"
#include "modules/loading/loading.h"
#include "modules/module_cfgs.h"

namespace mvc::ctrl {

using com::qoro::core::AssetCtrl;

// Integer division drops the fraction: 1080 by 1920 gives 750 * 1920 / 1080 = 1333. A width of
// zero or less yields a square design and avoids dividing by zero.
int Com_Start::DesignHeight(int screen_width, int screen_height) {
  if (screen_width <= 0) return DESIGN_W;
  return DESIGN_W * screen_height / screen_width;
}

// Needs DB::Init to have run, because both paths without a forced language go through DB::sets. An
// unknown --lang value counts as none and falls through to the saved choice.
void Com_Start::UseLang(engine::Runtime& runtime) {
  const engine::RuntimeOptions& options = runtime.options();
  using qoro::lang::QoLang;
  if (auto forced = QoLang::Known(options.lang)) {
    QoLang::Use(runtime, *forced);  // for this run only
    return;
  }
  if (!gamedata::DB::sets->lang().empty()) {
    QoLang::Use(runtime, gamedata::DB::sets->lang());
    return;
  }
  // The first start: the system's language, kept from then on.
  const std::string chosen = QoLang::FromLocale(options.locale).value_or(QoLang::CN);
  engine::Log::Info("language: {} (system language \"{}\")", chosen, options.locale);
  gamedata::DB::sets->SetLang(chosen);
}

void Com_Start::Execute(const std::string& name, const qoro::Value& data, const qoro::Value& param) {
  (void)name;
  (void)param;
  Game* game = Game::Ins();
  // Data of another type becomes an empty list, so it ends in the same error as a wrong number of
  // roots, before anything is created.
  std::vector<engine::Ref<engine::Transform>> roots =
      data.As<std::vector<engine::Ref<engine::Transform>>>().value_or(
          std::vector<engine::Ref<engine::Transform>>{});
  if (game == nullptr || roots.size() != 3) {
    engine::Log::Error("START: expected the facade and three scene roots (UI, 2D, 3D), got {} roots",
                       roots.size());
    return;
  }
  engine::Scene& scene = *game->gameObject().scene();

  qoro::compui::QoCompUI::W = DESIGN_W;
  qoro::compui::QoCompUI::H = DesignHeight(engine::Screen::width(), engine::Screen::height());

  auto* layer = scene.CreateObject("Layer")->AddComponent<modules::layer::Layer>();
  layer->InitRoot(roots[0].Get(), roots[1].Get(), roots[2].Get());

  gamedata::DB::Init(game->runtime());

  scene.CreateObject("Loading")->AddComponent<modules::loading::Loading>();

  engine::AssetStore& assets = game->runtime().Get<engine::AssetStore>();
  LevelCfgs::Parse(AssetCtrl::GetTb(assets, "cfgs/level_cfgs"));
  ModelCfgs::Parse(AssetCtrl::GetTb(assets, "cfgs/model_cfgs"));
  cfgs::LocksCfgs::Parse(AssetCtrl::GetTb(assets, "cfgs/locks_cfgs"));
  ScaleCfgs::Parse(AssetCtrl::GetTb(assets, "cfgs/scale_cfgs"));
  cfgs::SoundCfgs::Parse(AssetCtrl::GetTb(assets, "cfgs/sound_cfgs"));

  UseLang(game->runtime());

  // Sent last, when the layers, saved data, tables and language are all in place for the modules.
  game->Send(Notf::SHOW_MODULE, std::string(modules::ModuleCfgs::SOUND), true);
  game->Send(Notf::SHOW_MODULE, std::string(modules::ModuleCfgs::MAINS), true);
}

}  // namespace mvc::ctrl
