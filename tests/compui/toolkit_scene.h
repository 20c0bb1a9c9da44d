#pragma once

#include <functional>
#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <utility>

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
#include "modules/game_start.h"
#include "modules/layer/layer.h"
#include "support/temp_folder.h"

namespace glint_test {

// The scene the toolkit lives in: the game started as it always starts (modules::StartGame),
// with the UI root and its canvas, the 2D and 3D roots, the facade and the layer module at hand.
class ToolkitScene {
  // Made first: saves go to a folder of the test's own unless it brings one.
  TempFolder data_;
  engine::RuntimeOptions Saved(engine::RuntimeOptions options) {
    if (options.data_dir.empty()) options.data_dir = data_.path().string();
    return options;
  }

 public:
  // `before` runs in the new runtime before the game starts (a test's host, saved values).
  explicit ToolkitScene(engine::RuntimeOptions options = {},
                        const std::function<void(engine::Runtime&)>& before = nullptr)
      : driver(Saved(std::move(options))) {
    if (before) before(driver.runtime());
    game = modules::StartGame(driver.runtime());
    engine::Scene& scene = driver.scene();
    rootUI = scene.Find("RootUI");
    canvas = rootUI->GetComponent<engine::Canvas>();
    root2D = scene.Find("Root2D");
    root3D = scene.Find("Root3D");
    layer = dynamic_cast<modules::layer::Layer*>(game->GetModule("Layer").Get());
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
