#pragma once

#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "framework/mvc/qo_app.h"

namespace engine {
template <class T>
class ComponentType;
}

// The game's facade and the program's entry object in the scene. When the engine creates
// it, it becomes the single facade, builds its registries, registers the start-up command
// under "START" and sends "START" with the three scene roots.
class Game : public qoro::mvc::QoAPP {
 public:
  static Game* Ins() { return _ins.Get(); }

  // The start-up command lives above the framework; the game sets it before the scene's
  // Game is created. Without one, "START" is sent to no command.
  static void SetStartCommand(qoro::mvc::CommandFactory command);
  template <class T>
  static void SetStartCommand() {
    SetStartCommand(qoro::mvc::CommandOf<T>());
  }

  // Template fields: "RootUI", "Root2D", "Root3D" (references to objects of the scene).
  static void Describe(engine::ComponentType<Game>& type);

  // Set in the scene: the UI canvas root, the 2D root and the 3D root.
  engine::Ref<engine::Transform> RootUI;
  engine::Ref<engine::Transform> Root2D;
  engine::Ref<engine::Transform> Root3D;

 protected:
  void Awake() override;
  void InitCommand() override;
  // Sends "START" with the list [RootUI, Root2D, Root3D].
  void StartGame();

 private:
  static engine::Ref<Game> _ins;
};
