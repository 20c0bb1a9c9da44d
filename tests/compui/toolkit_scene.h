#pragma once

#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <utility>

#include "compui/compui_components.h"
#include "compui/managers/qo_wind_ctrl.h"
#include "compui/qo_comp_ui.h"
#include "config/asset_ctrl.h"
#include "config/cfgs/sound_cfgs.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/object_template.h"
#include "engine/core/game_object.h"
#include "engine/core/headless_driver.h"
#include "engine/core/screen.h"
#include "engine/ui/canvas.h"
#include "framework/game.h"
#include "modules/layer/layer.h"
#include "modules/module_components.h"

namespace glint_test {

// The scene the toolkit lives in, as the start-up builds it: a UI root with its canvas, the
// 2D and 3D roots, the facade (no start-up command) and the layer module on the roots. The
// shipped sound table is read unless the test brings its own.
class ToolkitScene {
 public:
  explicit ToolkitScene(engine::RuntimeOptions options = {}, bool shipped_sounds = true)
      : driver(std::move(options)) {
    static const bool registered = [] {
      qoro::compui::RegisterCompuiComponents(engine::ComponentRegistry::Global());
      modules::RegisterModuleComponents(engine::ComponentRegistry::Global());
      return true;
    }();
    (void)registered;
    qoro::compui::QoCompUI::W = 750;
    qoro::compui::QoCompUI::H = 750 * engine::Screen::height() / engine::Screen::width();
    engine::Scene& scene = driver.scene();
    rootUI = scene.CreateObject("RootUI", nullptr, true);
    canvas = rootUI->AddComponent<engine::Canvas>();
    root2D = scene.CreateObject("Root2D");
    root3D = scene.CreateObject("Root3D");
    Game::SetStartCommand(nullptr);
    game = scene.CreateObject("Game")->AddComponent<Game>();
    layer = scene.CreateObject("Layer")->AddComponent<modules::layer::Layer>();
    layer->InitRoot(&rootUI->transform(), &root2D->transform(), &root3D->transform());
    if (shipped_sounds) cfgs::SoundCfgs::Parse(com::qoro::core::AssetCtrl::GetTb("cfgs/sound_cfgs"));
  }

  // A fresh instance of an inline template, as a scene root.
  engine::GameObject* Build(std::string_view json, engine::GameObject* parent = nullptr) {
    auto parsed = engine::ParseTemplateText(json, "test/inline");
    return parsed ? engine::AssetStore::Current().Instantiate(*parsed, parent) : nullptr;
  }

  engine::GameObject* Layer(std::string_view name) const { return rootUI->FindChild(name); }
  qoro::compui::managers::QoWindCtrl* Windows(std::string_view name = "popop") const {
    return Layer(name)->GetComponent<qoro::compui::managers::QoWindCtrl>();
  }

  template <class... T>
  void Send(std::string_view name, T&&... data) {
    game->Send(name, std::forward<T>(data)...);
  }

  // The screen pixel at the centre of a UI object.
  static glm::vec2 Centre(const engine::GameObject* object) {
    auto corners = object->rectTransform()->GetWorldCorners();
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
  }
  void Tap(const engine::GameObject* object) { driver.Tap(Centre(object)); }
  // A point of the screen, as fractions of its size.
  void TapScreen(float x, float y) {
    driver.Tap(
        {x * static_cast<float>(engine::Screen::width()), y * static_cast<float>(engine::Screen::height())});
  }

  engine::HeadlessDriver driver;
  engine::GameObject* rootUI = nullptr;
  engine::Canvas* canvas = nullptr;
  engine::GameObject* root2D = nullptr;
  engine::GameObject* root3D = nullptr;
  Game* game = nullptr;
  modules::layer::Layer* layer = nullptr;
};

}  // namespace glint_test
