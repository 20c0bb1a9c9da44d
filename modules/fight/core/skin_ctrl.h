#pragma once

#include "engine/core/component.h"

namespace engine {
template <class T>
class ComponentType;
}

namespace modules::fight::core {

// Shows the chosen skin as the texture of its object's mesh: "module/skin/bg" followed by the
// skin number, loaded again only when the skin changed since it was last enabled.
class SkinCtrl : public engine::Component {
 public:
  static constexpr const char* PATH = "module/skin/bg";

  static void Describe(engine::ComponentType<SkinCtrl>& type);

  int UUID() const { return _UUID; }

 protected:
  void OnEnable() override;

 private:
  int _UUID = 0;
};

}  // namespace modules::fight::core
