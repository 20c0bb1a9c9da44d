#pragma once

class Collect;
class Factory;

namespace engine {
class Camera;
}

namespace modules::fight {

// What the field parts (elements, HUD, tools, guide) reach through the module registered as
// "Fight": the play field's spawner, bar and camera. The module implements it.
class FightField {
 public:
  static constexpr const char* MODULE = "Fight";

  virtual ~FightField() = default;

  virtual Factory* factory() const = 0;
  virtual Collect* collect() const = 0;
  virtual engine::Camera* camera() const = 0;

  // The field of the module registered as "Fight"; nullptr without a facade or such a module.
  static FightField* Find();
};

}  // namespace modules::fight
