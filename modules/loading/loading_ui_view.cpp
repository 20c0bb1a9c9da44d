/*
 * Shows and hides one overlay for overlapping requests by counting them. Awake() looks up the
 * parts, asks for a place in the UI layers and switches the object off, so the layer view must be
 * listening by then. ShowLoading() then picks one of two looks, and Update() turns the waiting
 * picture while that look is on.
 */
#include "modules/loading/loading_ui_view.h"

#include <cmath>

#include "compui/qo_prog.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/ui/image.h"
#include "framework/game.h"
#include "framework/notf.h"
#include "modules/layer/layer_name.h"
#include "modules/loading/loading.h"

namespace modules::loading {

namespace {

// Degrees a second: one dot of the twelve every twelfth of a second.
constexpr float kWaitTurn = 360.0f;

// A missing child or component is logged and gives nullptr; the methods below test each part, so
// the overlay still works without it.
template <class T>
T* Part(engine::GameObject& root, const char* name) {
  engine::GameObject* child = root.FindChild(name);
  T* part = child != nullptr ? child->GetComponent<T>() : nullptr;
  if (part == nullptr)
    engine::Log::Error("{}: no '{}' with its {}", Loading::TEMPLATE, name, qoro::TypeName<T>());
  return part;
}

}  // namespace

void LoadingUIView::Describe(engine::ComponentType<LoadingUIView>& type) {
  type.Name("LoadingUIView").Field("bgPicture", &LoadingUIView::bgPicture);
}

void LoadingUIView::Awake() {
  _BGBG = Part<engine::Image>(gameObject(), "imgBGBG");
  _prog = Part<QoProg>(gameObject(), "comProg");
  _wait = Part<engine::Image>(gameObject(), "imgWait");
  if (Game* game = Game::Ins()) game->Send(mvc::Notf::ADD_LAYER_UI, &transform(), layer::LayerName::LOADS);
  gameObject().SetActive(false);
}

qoro::mvc::ListenList LoadingUIView::Listen() {
  return {mvc::Notf::SHOW_LOADING, qoro::Bind(this, &LoadingUIView::ShowLoading), mvc::Notf::HIDE_LOADING,
          qoro::Bind(this, &LoadingUIView::HideLoading)};
}

bool LoadingUIView::showing() const { return gameObject().activeSelf(); }

void LoadingUIView::ShowLoading(std::string type) {
  _nums += 1;
  gameObject().SetActive(true);
  const bool loading = type == Loading::LOADING;
  // Clearing the path makes this a one-time load: later LOADING requests keep the sprite already
  // set. Other kinds leave the path for later.
  if (loading && _BGBG && !bgPicture.empty()) {
    _BGBG->SetSprite(runtime().Get<engine::AssetStore>().LoadSprite(bgPicture));
    bgPicture.clear();
  }
  if (_BGBG) _BGBG->gameObject().SetActive(loading);
  if (_prog) _prog->gameObject().SetActive(loading);
  if (_wait) _wait->gameObject().SetActive(!loading);
}

void LoadingUIView::HideLoading() {
  _nums -= 1;
  // After two shows the first hide leaves 1 and the overlay stays; the second reaches 0 and closes
  // it.
  if (_nums <= 0) gameObject().SetActive(false);
}

void LoadingUIView::Update() {
  engine::Image* wait = _wait.Get();
  if (wait == nullptr || !wait->gameObject().activeSelf()) return;
  // Stepped by twelfths, as the dots are drawn.
  _turned = std::fmod(_turned + kWaitTurn * engine::Time::deltaTime(), 360.0f);
  // At _turned = 95, floor(95 / 30) is 3, so the picture stands at -90 degrees until _turned
  // reaches 120.
  wait->transform().SetLocalEulerAngles({0, 0, -30.0f * std::floor(_turned / 30.0f)});
}

}  // namespace modules::loading
