/*
 * Answers screen-point queries with the nearest collider seen through the Camera on the same
 * object, and with nothing while that camera is missing or inactive. The event system holds a
 * plain pointer to it from OnEnable until OnDisable.
 */
#include "engine/physics/physics_raycaster.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/events/event_system.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"

namespace engine {

std::optional<RaycastHit> PhysicsRaycaster::Raycast(glm::vec2 screen_point) {
  const Camera* camera = GetComponent<Camera>();
  if (camera == nullptr || !camera->isActiveAndEnabled()) return std::nullopt;
  Ray ray = camera->ScreenPointToRay(screen_point);
  // The limit is measured along the ray: planes at 0.5 and 100 give 99.5.
  float reach = camera->farClipPlane() - camera->nearClipPlane();
  std::optional<PhysicsHit> hit = Physics::Current().Raycast(ray, reach);
  if (!hit) return std::nullopt;
  return RaycastHit{hit->object, hit->distance, hit->point};
}

void PhysicsRaycaster::OnEnable() {
  events_ = &runtime().Get<EventSystem>();
  events_->AddRaycaster(this);
}

void PhysicsRaycaster::OnDisable() {
  if (events_ != nullptr) events_->RemoveRaycaster(this);
  // Cleared so that a second disable does nothing.
  events_ = nullptr;
}

}  // namespace engine
