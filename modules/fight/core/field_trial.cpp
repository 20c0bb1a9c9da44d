/*
 * Builds a playable field without the full play module and keeps the outcome of its current level.
 * Open prepares what the field depends on (facade, sound, level and model tables), instantiates
 * the template and hands over to Assemble, which wires the parts, and then to Play, which builds
 * the level. From then on notifications drive it: tools and rescues are passed to the factory and
 * the bar, while the clear and overflow messages change the result that callers poll.
 */
#include "modules/fight/core/field_trial.h"

#include "config/asset_ctrl.h"
#include "config/cfgs/level_cfgs.h"
#include "config/cfgs/model_cfgs.h"
#include "config/cfgs/sound_cfgs.h"
#include "engine/assets/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/assets/asset_store.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "framework/game.h"
#include "framework/notf.h"
#include "modules/fight/core/collect.h"
#include "modules/fight/core/factory.h"
#include "modules/module_components.h"
#include "modules/sound/sound.h"

namespace modules::fight {

namespace {

// Tool numbers as OnUseTool receives them; 3 has no constant here and ends in the default branch.
constexpr int kToolHint = 1;
constexpr int kToolBack = 2;
constexpr int kToolShuffle = 4;

}  // namespace

// Each step needs the ones before it: the module checks go through the facade, and Play builds
// from the tables parsed here. Without a current runtime there is no scene to build in, so nothing
// is touched.
FieldTrial* FieldTrial::Open(int level) {
  engine::Runtime* runtime = engine::Runtime::Current();
  if (runtime == nullptr) return nullptr;
  if (Game::Ins() == nullptr) {
    // The field alone: no start-up, no screens.
    Game::SetStartCommand(nullptr);
    runtime->scene().CreateObject("Game")->AddComponent<Game>();
  }
  if (!Game::Ins()->HasModule("Sound")) {
    // Taps, matches and tools are heard: the sound module plays "PLAY_VOICE".
    cfgs::SoundCfgs::Parse(com::qoro::core::AssetCtrl::GetTb("cfgs/sound_cfgs"));
    modules::RegisterModuleComponents(engine::ComponentRegistry::Global());
    runtime->scene().CreateObject("Sound")->AddComponent<modules::sound::Sound>();
  }
  LevelCfgs::Parse(com::qoro::core::AssetCtrl::GetTb("cfgs/level_cfgs"));
  ModelCfgs::Parse(com::qoro::core::AssetCtrl::GetTb("cfgs/model_cfgs"));

  // Tested before the template is instantiated, so this refusal leaves no field object to remove.
  if (Game::Ins()->HasModule(MODULE)) {
    engine::Log::Error("FieldTrial: a module {} is registered already; no field opened", MODULE);
    return nullptr;
  }
  com::qoro::core::GoAsset field = com::qoro::core::AssetCtrl::GetGo(TEMPLATE, true);
  if (field.instance == nullptr) {
    engine::Log::Error("FieldTrial: no field template at {}", TEMPLATE);
    return nullptr;
  }
  FieldTrial* trial = field.instance->AddComponent<FieldTrial>();
  if (!trial->Assemble()) {
    // The instance already carries the trial component, so a failed assembly takes the whole
    // object away again.
    engine::Destroy(field.instance);
    return nullptr;
  }
  trial->Play(level);
  return trial;
}

// All three children are checked before anything is added to them. The bar and the factory get
// their components here, while the camera must already have its own in the template.
bool FieldTrial::Assemble() {
  engine::GameObject* bar = gameObject().FindChild("collect");
  engine::GameObject* spawner = gameObject().FindChild("factory");
  engine::GameObject* eye = gameObject().FindChild("camera");
  if (bar == nullptr || spawner == nullptr || eye == nullptr ||
      eye->GetComponent<engine::Camera>() == nullptr) {
    engine::Log::Error("FieldTrial: {} lacks one of the objects collect, factory, camera (with a Camera)",
                       TEMPLATE);
    return false;
  }
  _collect = bar->AddComponent<Collect>();
  _factory = spawner->AddComponent<Factory>();
  _camera = eye->GetComponent<engine::Camera>();
  DressBackdrop();
  return true;
}

// Purely cosmetic: without the back object, its mesh renderer or the texture, the field still
// opens with the backdrop it had.
void FieldTrial::DressBackdrop() {
  // The first skin, until the skin shop chooses one.
  engine::GameObject* back = gameObject().FindChild("back");
  engine::MeshRenderer* look = back ? back->GetComponent<engine::MeshRenderer>() : nullptr;
  if (look == nullptr) return;
  if (auto skin = engine::AssetStore::Current().LoadTexture(BACKDROP)) {
    look->material().texture = skin;
    look->material().texture_path = BACKDROP;
  }
}

// The old level is cleared before the new one is built, so replaying the same level starts from an
// empty field. The result is reset ahead of the build, so an ending reported during it would not
// be overwritten.
void FieldTrial::Play(int level) {
  Clear();
  _level = level;
  _result = Result::kPlaying;
  if (_factory) _factory->InitElement(level);
}

// Leaves the level number and the result alone: after a bare Clear, result() still tells how the
// last level went.
void FieldTrial::Clear() {
  if (_factory) _factory->Clear();
  if (_collect) _collect->Clear();
}

qoro::mvc::ListenList FieldTrial::Listen() {
  return {
      mvc::Notf::FIGHT_USE_TOOL,    qoro::Bind(this, &FieldTrial::OnUseTool),
      mvc::Notf::FIGHT_OVERFLOW_Y,  qoro::Bind(this, &FieldTrial::OnOverflowRelive),
      mvc::Notf::FIGHT_PEDDLE_Y,    qoro::Bind(this, &FieldTrial::OnPeddle),
      mvc::Notf::FIGHT_COLLECT_ALL, qoro::Bind(this, &FieldTrial::OnCollectAll),
      mvc::Notf::FIGHT_OVERFLOW,    qoro::Bind(this, &FieldTrial::OnOverFlow),
  };
}

// Both parts are required up front, so with either missing even the shuffle, which uses the
// factory alone, does nothing.
void FieldTrial::OnUseTool(int UUID) {
  if (!_factory || !_collect) return;
  switch (UUID) {
    case kToolHint:
      _factory->CollectElement(_collect->GetCollectedElement());
      break;
    case kToolBack:
      _collect->OnUseBack(true);
      break;
    case kToolShuffle:
      if (Game* game = Game::Ins()) game->Send(mvc::Notf::PLAY_VOICE, "reorder");
      _factory->OnUseReFy();
      break;
    default:
      break;  // the freeze belongs to the clock
  }
}

// The result goes back to playing before the bar is touched, because OnOverFlow records an
// overflow only in that state; otherwise a second overflow after the rescue would go unnoticed.
void FieldTrial::OnOverflowRelive() {
  _result = Result::kPlaying;
  if (_collect) _collect->BackAllCollect();
}

void FieldTrial::OnPeddle() {
  if (Game* game = Game::Ins()) game->Send(mvc::Notf::PLAY_VOICE, "magnet");
  if (_factory) _factory->CollectRandom();
}

// Set whatever the result was, so a clear replaces an earlier overflow, while the test in
// OnOverFlow keeps a later overflow from replacing a clear.
void FieldTrial::OnCollectAll() { _result = Result::kCleared; }

void FieldTrial::OnOverFlow() {
  if (_result == Result::kPlaying) _result = Result::kOverflow;
}

}  // namespace modules::fight
