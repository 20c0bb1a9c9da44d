#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
template <class T>
class ComponentType;
class Camera;
class GameObject;
class RectTransform;
}  // namespace engine

namespace modules::fight::main {

// The turning 3D preview of the models the level just won unlocks: two columns, 3.8 units
// between rows, each model on render layer 8 with its body still and its collider off. Its
// camera (a child, drawn over the UI) sees only layer 8 and is fitted so that the models fill
// the window's preview slot on any screen shape.
class UnlockPrev : public engine::Component {
 public:
  static constexpr int LAYER = 8;

  // Template fields: "_camPrev" (the camera, a child), "_rctSlot" (the slot in the window).
  static void Describe(engine::ComponentType<UnlockPrev>& type);

  // Builds the preview of DB.comm.Levs's unlock row, then moves to the 3D layer.
  void Init();
  // Points the camera so that the models sit in the slot's rect on screen.
  void FitCamera();

  const std::vector<engine::Ref<engine::GameObject>>& list() const { return _list; }
  bool inited() const { return _inited; }
  engine::Camera* camera() const { return _camPrev.Get(); }

 protected:
  void Update() override;

 private:
  std::vector<engine::Ref<engine::GameObject>> _list;
  bool _inited = false;
  engine::Ref<engine::Camera> _camPrev;
  engine::Ref<engine::RectTransform> _rctSlot;
};

}  // namespace modules::fight::main
