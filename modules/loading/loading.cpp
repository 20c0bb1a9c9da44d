/*
 * Creates the loading overlay from its template when the module starts, and passes the view's
 * listeners on as the module's own, so the overlay is driven by notifications alone.
 */
#include "modules/loading/loading.h"

#include "config/asset_ctrl.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "modules/loading/loading_ui_view.h"

namespace modules::loading {

void Loading::Init() {
  com::qoro::core::GoAsset made =
      com::qoro::core::AssetCtrl::GetGo(runtime().Get<engine::AssetStore>(), TEMPLATE, true);
  _view = made.instance != nullptr ? made->GetComponent<LoadingUIView>() : nullptr;
  if (!_view) engine::Log::Error("\"{}\" gave no LoadingUIView; the game shows no loading overlay", TEMPLATE);
  // Comes last because Listen() hands out the view's listeners and gives an empty list while _view
  // is unset.
  QoModule::Init();
}

qoro::mvc::ListenList Loading::Listen() {
  if (LoadingUIView* view = _view.Get()) return {view->Listen()};
  return {};
}

void RegisterLoadingComponents(engine::ComponentRegistry& registry) { registry.Register<LoadingUIView>(); }

}  // namespace modules::loading
