#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/routine.h"

namespace engine {

struct FrameState;
class Runtime;

// Owns every object in play and runs their hooks. The frame loop calls the Run* passes;
// a component's hooks run in the order components were created.
class Scene {
 public:
  explicit Scene(const FrameState* frame = nullptr, Runtime* runtime = nullptr);

  // The runtime that owns this scene and steps it.
  Runtime* runtime() const { return runtime_; }
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  GameObject* CreateObject(std::string name, GameObject* parent = nullptr, bool rect_transform = false);
  // Takes a detached tree into the scene; creation and enable hooks run parent first.
  GameObject* Adopt(std::unique_ptr<GameObject> tree, GameObject* parent = nullptr,
                    bool world_position_stays = false);
  std::vector<GameObject*> roots() const;
  // A root by name, or a path "root/child/child".
  GameObject* Find(std::string_view path) const;

  void RunFixedUpdate();
  void RunUpdate();
  void RunRoutines();
  void RunLateUpdate();
  // Tears down everything destroyed during the frame.
  void FlushDestroyed();
  // Destroys every object now, running their disable and destroy hooks.
  void DestroyAll();

  std::size_t routineCount() const;

 private:
  friend class GameObject;
  friend class Component;
  friend void Destroy(GameObject* object);
  friend void Destroy(Component* component);

  struct RoutineSlot {
    RoutineId id;
    Component* owner;
    Routine::Handle handle;
    bool running = false;
    bool stopped = false;
  };

  void Activate(GameObject* object);
  void Deactivate(GameObject* object);
  void Wake(Component* component);
  void EnableHook(Component* component);
  void DisableHook(Component* component);
  void RequestDestroy(GameObject* object);
  void RequestDestroy(Component* component);
  void TearDown(GameObject* object);
  void MarkDead(GameObject* object);

  RoutineId StartRoutine(Component* owner, Routine routine);
  // Stops the routine `id` of `owner`, or all of them for id 0.
  void StopRoutine(Component* owner, RoutineId id);
  // Stops every routine of `owner`.
  void StopRoutines(Component* owner);
  void Stop(RoutineSlot& slot);
  void RunPass(void (Component::*hook)());
  void Arm(Routine::Handle handle) const;
  bool Ready(Routine::Handle handle) const;
  void Resume(Routine::Handle handle);
  void FinishSlot(RoutineSlot& slot);
  std::uint64_t frame() const;
  double time() const;

  const FrameState* frame_state_;
  Runtime* runtime_;
  std::unique_ptr<GameObject> root_;
  std::vector<Component*> behaviours_;
  std::vector<GameObject*> pending_objects_;
  std::vector<Component*> pending_components_;
  std::vector<std::unique_ptr<GameObject>> dead_objects_;
  std::vector<std::unique_ptr<Component>> dead_components_;
  std::vector<std::unique_ptr<RoutineSlot>> routines_;
  RoutineId next_routine_id_ = 1;
  bool flushing_ = false;
};

}  // namespace engine
