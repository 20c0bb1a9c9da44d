/*
 * Wakes, steps and destroys the components of an object tree kept under one hidden root, and
 * drives the coroutines they start. Activate wakes and enables components parent first, and the
 * update passes then walk a flat list of the woken ones. Destroy requests are only queued;
 * FlushDestroyed runs the last hooks, purges raw pointers from the lists and then frees the
 * memory. Hooks can change the scene while it is being walked, so passes go by index up to a count
 * fixed at the start, and finished routine slots stay in place until a sweep.
 */
#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace engine {

namespace {

// The child handle is stored in the promise, inside the coroutine frame, so it must be read before
// that frame is destroyed. A null handle ends the recursion, which also makes finishing an already
// empty slot harmless.
void DestroyChain(Routine::Handle handle) {
  if (!handle) return;
  DestroyChain(handle.promise().child);
  handle.destroy();
}

// The innermost routine is the one whose wait decides when the whole chain goes on. The handle
// passed in must not be null.
Routine::Handle Deepest(Routine::Handle handle) {
  while (handle.promise().child) handle = handle.promise().child;
  return handle;
}

}  // namespace

Scene::Scene(const FrameState* frame, Runtime* runtime)
    : frame_state_(frame), runtime_(runtime), root_(GameObject::Create("<scene>")) {
  // Adopt compares a parent's scene with this one, so without this the root itself would be
  // refused as a parent.
  root_->scene_ = this;
}

Scene::~Scene() { DestroyAll(); }

// Without a frame state of its own, the scene reads the one bound to Time.
std::uint64_t Scene::frame() const { return (frame_state_ ? *frame_state_ : Time::state()).frame; }
double Scene::time() const { return (frame_state_ ? *frame_state_ : Time::state()).time; }

GameObject* Scene::CreateObject(std::string name, GameObject* parent, bool rect_transform) {
  return Adopt(GameObject::Create(std::move(name), rect_transform), parent, false);
}

GameObject* Scene::Adopt(std::unique_ptr<GameObject> tree, GameObject* parent, bool world_position_stays) {
  GameObject* under = parent ? parent : root_.get();
  // A parent from elsewhere is logged and replaced by the root, so the tree still ends up in this
  // scene.
  if (under->scene_ != this) {
    Log::Error("cannot adopt '{}' under '{}': that parent is not in this scene", tree->name(), under->name());
    under = root_.get();
  }
  return under->AddChild(std::move(tree), world_position_stays);
}

std::vector<GameObject*> Scene::roots() const {
  std::vector<GameObject*> list;
  for (const auto& child : root_->children_) list.push_back(child.get());
  return list;
}

GameObject* Scene::Find(std::string_view path) const {
  GameObject* found = root_->Find(path);
  // A path that resolves to the hidden root counts as not found.
  return found == root_.get() ? nullptr : found;
}

void Scene::Activate(GameObject* object) {
  // Index loops: hooks may add components or children while we walk.
  for (std::size_t i = 0; i < object->components_.size(); ++i) {
    if (!object->LiveInScene()) return;
    Component* component = object->components_[i].get();
    if (component->dead_) continue;
    Wake(component);
    // Awake may have disabled the component or taken the object out of play, so both are checked
    // again before OnEnable.
    if (component->enabled_ && object->LiveInScene()) EnableHook(component);
  }
  for (std::size_t i = 0; i < object->children_.size(); ++i) {
    if (!object->LiveInScene()) return;
    GameObject* child = object->children_[i].get();
    if (child->active_self_ && !child->dead_) Activate(child);
  }
}

void Scene::Deactivate(GameObject* object) {
  for (std::size_t i = 0; i < object->components_.size(); ++i) DisableHook(object->components_[i].get());
  for (std::size_t i = 0; i < object->children_.size(); ++i) Deactivate(object->children_[i].get());
}

void Scene::Wake(Component* component) {
  if (component->awoken_) return;
  component->awoken_ = true;
  // Transforms stay out of the stepping list, so the passes give them neither Start nor update
  // hooks.
  if (dynamic_cast<Transform*>(component) == nullptr) behaviours_.push_back(component);
  component->Awake();
}

void Scene::EnableHook(Component* component) {
  if (component->live_ || component->dead_) return;
  component->live_ = true;
  component->OnEnable();
}

void Scene::DisableHook(Component* component) {
  if (!component->live_) return;
  // Cleared before the hook runs, so a nested disable returns at once. Routines are stopped as
  // well, so enabling the component again does not continue them.
  component->live_ = false;
  StopRoutines(component);
  component->OnDisable();
}

void Scene::RequestDestroy(GameObject* object) {
  object->destroy_pending_ = true;
  pending_objects_.push_back(object);
}

void Scene::RequestDestroy(Component* component) {
  component->destroy_pending_ = true;
  pending_components_.push_back(component);
}

void Scene::MarkDead(GameObject* object) {
  for (std::size_t i = 0; i < object->components_.size(); ++i) {
    Component* component = object->components_[i].get();
    if (component->dead_) continue;
    // OnDestroy goes only to components that had their Awake. StopRoutines comes after it to catch
    // a routine started by the hook.
    if (component->awoken_) component->OnDestroy();
    component->dead_ = true;
    StopRoutines(component);
  }
  object->dead_ = true;
  for (std::size_t i = 0; i < object->children_.size(); ++i) MarkDead(object->children_[i].get());
}

// Disabling the whole tree first puts OnDisable before OnDestroy. Ownership then moves to
// dead_objects_, so pointers to the tree stay valid until the flush frees it.
void Scene::TearDown(GameObject* object) {
  if (object->LiveInScene()) Deactivate(object);
  MarkDead(object);
  if (object->parent_ != nullptr) dead_objects_.push_back(object->parent_->DetachChild(object));
}

void Scene::FlushDestroyed() {
  if (flushing_) return;
  flushing_ = true;
  // Destroy hooks may ask for more destruction; keep going until nothing is pending.
  while (!pending_components_.empty() || !pending_objects_.empty()) {
    // Hooks may queue more requests, so the loop works on a moved-out list. The clear is needed
    // because the contents of a moved-from vector are unspecified.
    std::vector<Component*> components = std::move(pending_components_);
    pending_components_.clear();
    for (Component* component : components) {
      if (component->dead_) continue;
      DisableHook(component);
      if (component->awoken_) component->OnDestroy();
      component->dead_ = true;
      StopRoutines(component);
      dead_components_.push_back(component->gameObject().DetachComponent(component));
    }
    std::vector<GameObject*> objects = std::move(pending_objects_);
    pending_objects_.clear();
    for (GameObject* object : objects) {
      // If a parent and its child are both queued, tearing down the parent first marks the child
      // dead and it is skipped here.
      if (!object->dead_) TearDown(object);
    }
  }
  if (!dead_components_.empty() || !dead_objects_.empty()) {
    // The list holds raw pointers and the test reads the component, so dead entries must go before
    // the components are freed below.
    std::erase_if(behaviours_, [](Component* c) { return c->dead_; });
    std::erase_if(routines_, [](const auto& slot) { return !slot->handle; });
    // Components first: a dead component may still point into a dead object.
    dead_components_.clear();
    dead_objects_.clear();
  }
  flushing_ = false;
}

void Scene::DestroyAll() {
  for (GameObject* root : roots()) Destroy(root);
  FlushDestroyed();
  for (auto& slot : routines_) FinishSlot(*slot);
  routines_.clear();
}

void Scene::RunPass(void (Component::*hook)()) {
  // Components woken during the pass land beyond this count and wait for the next one. Start runs
  // just before a component's first fixed or normal update, and a component that Start disables
  // misses the hook.
  std::size_t count = behaviours_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* component = behaviours_[i];
    if (!component->live_) continue;
    if (!component->started_) {
      component->started_ = true;
      component->Start();
      if (!component->live_) continue;
    }
    (component->*hook)();
  }
}

void Scene::RunFixedUpdate() { RunPass(&Component::FixedUpdate); }

void Scene::RunUpdate() { RunPass(&Component::Update); }

void Scene::RunLateUpdate() {
  std::size_t count = behaviours_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* component = behaviours_[i];
    // Start is not run here, so a component woken after the update pass gets no LateUpdate until
    // another pass has started it.
    if (component->live_ && component->started_) component->LateUpdate();
  }
}

// Returns 0 for an invalid routine, otherwise an id, even when the routine has already finished in
// its first run.
RoutineId Scene::StartRoutine(Component* owner, Routine routine) {
  if (!routine.valid()) return 0;
  auto slot = std::make_unique<RoutineSlot>();
  slot->id = next_routine_id_++;
  slot->owner = owner;
  slot->handle = routine.Release();
  // The routine runs at once up to its first suspension. It may start others and make the list
  // reallocate, so the slot lives on the heap and is reached through this pointer.
  RoutineSlot* raw = slot.get();
  routines_.push_back(std::move(slot));
  raw->running = true;
  raw->handle.resume();
  raw->running = false;
  if (raw->stopped || raw->handle.done()) {
    FinishSlot(*raw);
  } else {
    Arm(raw->handle);
  }
  return raw->id;
}

void Scene::StopRoutine(Component* owner, RoutineId id) {
  for (auto& slot : routines_) {
    if (slot->owner == owner && (id == 0 || slot->id == id) && slot->handle) Stop(*slot);
  }
}

void Scene::StopRoutines(Component* owner) { StopRoutine(owner, 0); }

void Scene::Stop(RoutineSlot& slot) {
  // A routine stopping itself is still on the stack: finish it when it next suspends.
  if (slot.running) {
    slot.stopped = true;
  } else {
    FinishSlot(slot);
  }
}

std::size_t Scene::routineCount() const {
  return std::count_if(routines_.begin(), routines_.end(),
                       [](const auto& slot) { return slot->handle && !slot->stopped; });
}

// Leaves the empty slot in the list so that a loop in progress keeps its indices; RunRoutines and
// FlushDestroyed erase it later.
void Scene::FinishSlot(RoutineSlot& slot) {
  DestroyChain(slot.handle);
  slot.handle = {};
  slot.stopped = true;
}

void Scene::Arm(Routine::Handle handle) const {
  auto& promise = Deepest(handle).promise();
  if (promise.armed) return;
  promise.armed = true;
  // Armed in frame 10 at time 2.0 with a wait of 0.5, a routine is due from frame 11 on, once time
  // reaches 2.5. The extra frame keeps a zero wait from resuming within the same frame.
  promise.resume_frame = frame() + 1;
  promise.resume_time = time() + promise.wait_seconds;
}

bool Scene::Ready(Routine::Handle handle) const {
  const auto& promise = Deepest(handle).promise();
  switch (promise.wait) {
    case Routine::WaitKind::kNone:
    case Routine::WaitKind::kNextFrame:
      return frame() >= promise.resume_frame;
    case Routine::WaitKind::kSeconds:
      // The small tolerance accepts a sum of frame times that rounding left just short of the
      // target.
      return frame() >= promise.resume_frame && time() + 1e-6 >= promise.resume_time;
  }
  return true;
}

void Scene::Resume(Routine::Handle handle) {
  if (Routine::Handle child = handle.promise().child) {
    // The innermost routine goes first. When it finishes, its frame is destroyed and the parent
    // continues in the same call, so if A waits on B and B on C, the end of C can carry through to
    // A at once.
    Resume(child);
    if (!child.done()) return;
    DestroyChain(child);
    handle.promise().child = {};
  }
  handle.resume();
}

void Scene::RunRoutines() {
  // Routines started during the loop have had their first run in StartRoutine, so they are left
  // for the next call.
  std::size_t count = routines_.size();
  for (std::size_t i = 0; i < count; ++i) {
    RoutineSlot* slot = routines_[i].get();
    if (slot->stopped || !slot->handle || !Ready(slot->handle)) continue;
    slot->running = true;
    Resume(slot->handle);
    slot->running = false;
    // A routine that stopped itself was only flagged while it ran; now that it is suspended, its
    // frame can be destroyed.
    if (slot->stopped || slot->handle.done()) {
      FinishSlot(*slot);
    } else {
      Arm(slot->handle);
    }
  }
  std::erase_if(routines_, [](const auto& slot) { return !slot->handle; });
}

}  // namespace engine
