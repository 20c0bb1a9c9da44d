#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

class GameObject;
class Runtime;
class Scene;
class Transform;
class Component;
void Destroy(GameObject* object);
void Destroy(Component* component);

// Base of everything attached to a scene object. Include engine/core/game_object.h to use
// the GetComponent family. Hooks run only while the object is in
// the scene; the scene calls them, components never call each other's hooks.
class Component : public Object {
 public:
  ~Component() override = default;

  GameObject& gameObject() const { return *game_object_; }
  Transform& transform() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  // Runs the enable / disable hook at once when the object is active in the scene.
  void SetEnabled(bool enabled);
  // True between the enable hook and the next disable hook.
  bool isActiveAndEnabled() const { return live_; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool include_inactive = false) const;
  template <class T>
  T* GetComponentInParent(bool include_inactive = false) const;

  // The runtime whose scene holds this component: valid in every hook (a component outside
  // any scene, in a tree still being built, has none and must not ask).
  Runtime& runtime() const;

  // Starts a routine owned by this component; it runs at once up to its first wait.
  // Returns 0 (and logs) when the component is not active and enabled in the scene.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

 protected:
  Component() = default;

  // Creation: once, when the object is first active in the scene. Parents run it before
  // their children, so a parent may prepare or subscribe to a child here.
  virtual void Awake() {}
  // Each time the component becomes enabled with its object active in the scene; after Awake.
  virtual void OnEnable() {}
  // Once, before the first Update or FixedUpdate the component gets.
  virtual void Start() {}
  // Every frame, in a stable order (the order components were created in).
  virtual void Update() {}
  // Every frame after all Updates, routines and tweens.
  virtual void LateUpdate() {}
  // Every fixed step (0.02 s), before the physics step.
  virtual void FixedUpdate() {}
  // When the component or an ancestor is disabled/deactivated, and before OnDestroy.
  virtual void OnDisable() {}
  // At the end of the frame in which destruction was asked. Must not delete anything
  // itself: use engine::Destroy, which defers.
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class Scene;
  friend void Destroy(Component* component);

  GameObject* game_object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool live_ = false;
  bool started_ = false;
  bool destroy_pending_ = false;
  bool dead_ = false;
};

}  // namespace engine
