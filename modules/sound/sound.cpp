/*
 * Creates the sound view and passes its notification handlers on as the module's own.
 */
#include "modules/sound/sound.h"

#include "config/asset_ctrl.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/component_registry.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "modules/sound/sound_view.h"

namespace modules::sound {

// The view is made before QoModule::Init so that Listen can find it; without a view the module
// still registers, with an empty list of handlers.
void Sound::Init() {
  com::qoro::core::GoAsset view =
      com::qoro::core::AssetCtrl::GetGo(runtime().Get<engine::AssetStore>(), "module/sound/SoundView", true);
  _view = view.instance != nullptr ? view->GetComponent<SoundView>() : nullptr;
  if (!_view) engine::Log::Error("\"module/sound/SoundView\" gave no SoundView; the game plays no sound");
  QoModule::Init();
}

qoro::mvc::ListenList Sound::Listen() {
  if (SoundView* view = _view.Get()) return {view->Listen()};
  return {};
}

void RegisterSoundComponents(engine::ComponentRegistry& registry) { registry.Register<SoundView>(); }

}  // namespace modules::sound
