/*
 * Connects a component to the scene that holds its object. The component keeps its own state
 * flags, while hooks and routines are run by the scene, reached through the owning object; in a
 * detached tree there is no scene, so enabling just records the flag and routines are refused.
 */
#include "engine/core/component.h"

#include <cassert>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"

namespace engine {

Transform& Component::transform() const { return game_object_->transform(); }

Runtime& Component::runtime() const {
  Scene* scene = game_object_ != nullptr ? game_object_->scene() : nullptr;
  assert(scene != nullptr && scene->runtime() != nullptr && "Component::runtime() outside a running scene");
  return *scene->runtime();
}

const std::string& Component::name() const { return game_object_->name(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Stored before the hook runs, so code in the hook already reads the new value.
  enabled_ = enabled;
  Scene* scene = game_object_ ? game_object_->scene() : nullptr;
  // Before Awake has run just the flag changes, which keeps OnEnable from coming ahead of Awake.
  if (scene == nullptr || !game_object_->activeInHierarchy() || !awoken_ || dead_) return;
  if (enabled) {
    scene->EnableHook(this);
  } else {
    scene->DisableHook(this);
  }
}

RoutineId Component::StartRoutine(Routine routine) {
  Scene* scene = game_object_ ? game_object_->scene() : nullptr;
  if (scene == nullptr || !live_) {
    Log::Error("routine not started: component on '{}' is not active and enabled in the scene",
               game_object_ ? game_object_->name() : std::string("?"));
    // The routine was taken by value, so a refused one is destroyed on return.
    return 0;
  }
  return scene->StartRoutine(this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
  if (id == 0) return;  // the id of a routine that never started
  if (Scene* scene = game_object_ ? game_object_->scene() : nullptr) scene->StopRoutine(this, id);
}

void Component::StopAllRoutines() {
  if (Scene* scene = game_object_ ? game_object_->scene() : nullptr) scene->StopRoutines(this);
}

}  // namespace engine
