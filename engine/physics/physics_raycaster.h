#pragma once

#include "engine/core/component.h"
#include "engine/events/raycaster.h"

namespace engine {

template <class T>
class ComponentType;

class EventSystem;

// Put next to a Camera: while enabled, the event system asks it (after the UI) what 3D
// collider lies under a screen point, and pointer events go to that collider's object.
class PhysicsRaycaster final : public Component, public Raycaster {
 public:
  static void Describe(ComponentType<PhysicsRaycaster>& type);

  static constexpr int kOrder = 100;

  int RaycastOrder() const override { return kOrder; }
  std::optional<RaycastHit> Raycast(glm::vec2 screen_point) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  EventSystem* events_ = nullptr;
};

}  // namespace engine
