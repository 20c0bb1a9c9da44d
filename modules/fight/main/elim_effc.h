#pragma once

#include <glm/vec3.hpp>

#include "engine/core/component.h"

namespace engine {
template <class T>
class ComponentType;
}

namespace modules::fight::main {

// One part of the match effect: when created it grows from `scaleFrom` to `scaleTo` and its
// image fades out after `fadeDelay`, all within `time` seconds. Removing the effect is the
// template's business (a self-destruction on its root). Under reduced motion a `flash` part
// stays hidden and the others grow half as much.
class ElimEffc : public engine::Component {
 public:
  // Template fields: "scaleFrom", "scaleTo", "fadeDelay", "time", "flash".
  static void Describe(engine::ComponentType<ElimEffc>& type);

  glm::vec3 scaleFrom{0.4f};
  glm::vec3 scaleTo{1.2f};
  float fadeDelay = 0.15f;
  float time = 0.45f;
  bool flash = false;

 protected:
  void Awake() override;
};

}  // namespace modules::fight::main
