#pragma once

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "framework/mvc/qo_view.h"

class Collect;
class Factory;

namespace modules::fight::core {
class Tray;
}

namespace engine {
class Camera;
template <class T>
class ComponentType;
}  // namespace engine

namespace modules::fight {

// The 3D play field (root of "module/fight/FightView"): fits its walls, backdrop, bar and camera
// to the screen's shape when it is made, builds a level on Show(), routes the field-side
// notifications (tools, overflow rescue, magnet) to the spawner and the bar, and clears the
// level away. While it is enabled the main camera clears only depth.
class FightCoreView : public qoro::mvc::QoView {
 public:
  // Template fields: "_factory", "_collect", "_cameras", "_collebg", "_back", "_wallB", "_wallT",
  // "_wallL", "_wallR", "_tray".
  static void Describe(engine::ComponentType<FightCoreView>& type);

  Factory* factory() const { return _factory.Get(); }
  Collect* collect() const { return _collect.Get(); }
  engine::Camera* camera() const { return _cameras.Get(); }
  core::Tray* tray() const { return _tray.Get(); }

  // Puts the field in the 3D layer, activates it and builds the saved level.
  void Show();
  qoro::mvc::ListenList Listen() override;
  // Every element removed, unused assets released, the bar emptied, the field deactivated.
  void Clear();

  // The fitting, for screens of width x height pixels with an unsafe top margin and a strip kept
  // clear at the bottom (pixels): the field and bar fit the screen above the strip, and the
  // tray is laid inside the walls where they end up.
  void FitScreen(int width, int height, int safe_top, int reserved_bottom);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnUseTool(int UUID);
  void OnOverflowRelive();
  void OnPeddle();

  engine::Ref<Factory> _factory;
  engine::Ref<Collect> _collect;
  engine::Ref<engine::Camera> _cameras;
  engine::Ref<engine::Transform> _collebg;
  engine::Ref<engine::Transform> _back;
  engine::Ref<engine::Transform> _wallB;
  engine::Ref<engine::Transform> _wallT;
  engine::Ref<engine::Transform> _wallL;
  engine::Ref<engine::Transform> _wallR;
  engine::Ref<core::Tray> _tray;
};

}  // namespace modules::fight
