#pragma once

#include "engine/core/component.h"

namespace engine {
template <class T>
class ComponentType;
}

namespace modules::fight {

// Destroys its own object `time` seconds after it is made (effects that clean up after
// themselves).
class TimeDestroy : public engine::Component {
 public:
  // Template fields: "time" (seconds).
  static void Describe(engine::ComponentType<TimeDestroy>& type);

  float time = 1.0f;

  void DoDestroy();

 protected:
  void Awake() override;
};

}  // namespace modules::fight
