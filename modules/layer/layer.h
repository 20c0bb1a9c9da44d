#pragma once

#include <string>

#include "engine/core/ref.h"
#include "framework/mvc/qo_module.h"

namespace engine {
class EventSystem;
class Transform;
}  // namespace engine

namespace modules::layer {

class Layer3DView;
class LayerUIView;

// The layer module: installs the views that parent everything on screen, creates and shows
// screen modules on "SHOW_MODULE", and blocks pointer input while "LOCK_OPER" locks are
// held. Created by the start-up command, which then calls InitRoot.
class Layer : public qoro::mvc::QoModule {
 public:
  Layer() : QoModule("Layer") {}

  // Installs the UI and 3D views on their roots (the 2D root is not used), then registers.
  void InitRoot(engine::Transform* RootUI, engine::Transform* Root2D, engine::Transform* Root3D);

  qoro::mvc::ListenList Listen() override;

  int lockCount() const { return _lockCount; }
  LayerUIView* rootUI() const { return _rootUI.Get(); }

 protected:
  // Registration waits for InitRoot.
  void Init() override {}

 private:
  // Creates `name` when it is not registered; with `show`, shows it.
  void ShowModule(std::string name, bool show);
  // Above 0: a lock released after that many seconds; -1: a lock held until released;
  // anything else releases one.
  void OnLock(float data);

  engine::Ref<LayerUIView> _rootUI;
  engine::Ref<Layer3DView> _root3D;
  int _lockCount = 0;
  engine::EventSystem* _evts = nullptr;
};

}  // namespace modules::layer
