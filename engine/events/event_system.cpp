/*
 * Turns queued pointer and back-key input into calls on handler components and listeners. OnInput
 * drains the queue, and Handle raycasts each pointer event, updates the hovered object and sends
 * the press, drag or click calls. A press records its target and its down, click and drag
 * receivers, which later moves and the release use until ResetPress clears them. Those objects are
 * held through Ref because handlers may destroy them between events.
 */
#include "engine/events/event_system.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/runtime.h"

namespace engine {

namespace {

// Calls `call` on every active component of `object` implementing Handler. Handlers may
// destroy things or add components, so walk a snapshot of handles.
template <class Handler, class Call>
void Send(GameObject* object, Call call) {
  if (object == nullptr) return;
  std::vector<Ref<Component>> receivers;
  for (int i = 0; i < object->componentCount(); ++i) {
    Component* component = object->GetComponentAt(i);
    if (dynamic_cast<Handler*>(component) != nullptr) receivers.emplace_back(component);
  }
  for (const Ref<Component>& receiver : receivers) {
    Component* component = receiver.Get();
    // Tested just before the call, so a receiver that an earlier handler disabled or destroyed is
    // skipped.
    if (component == nullptr || !component->isActiveAndEnabled()) continue;
    call(*dynamic_cast<Handler*>(component));
  }
}

}  // namespace

EventSystem::EventSystem(Runtime& runtime) : runtime_(runtime) {}

void EventSystem::AddRaycaster(Raycaster* raycaster) {
  // Adding the same raycaster twice has no effect. The pointer is not owned, so it must be removed
  // before the raycaster goes away.
  if (std::find(raycasters_.begin(), raycasters_.end(), raycaster) != raycasters_.end()) return;
  raycasters_.push_back(raycaster);
  // Equal orders keep the sequence in which they were added. The order is read only here, so a
  // later change to it takes effect at the next add.
  std::stable_sort(raycasters_.begin(), raycasters_.end(),
                   [](Raycaster* a, Raycaster* b) { return a->RaycastOrder() < b->RaycastOrder(); });
}

void EventSystem::RemoveRaycaster(Raycaster* raycaster) { std::erase(raycasters_, raycaster); }

void EventSystem::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // A press in progress is dropped without any up, click or end-drag call.
  if (!enabled) ResetPress();
}

int EventSystem::AddBackKeyListener(std::function<void()> listener) {
  // Both kinds of listener draw from one counter, so an id is not shared between the two lists.
  int id = next_listener_id_++;
  back_listeners_.push_back({id, std::move(listener)});
  return id;
}

void EventSystem::RemoveBackKeyListener(int id) {
  std::erase_if(back_listeners_, [id](const BackKeyListener& l) { return l.id == id; });
}

int EventSystem::AddPressListener(std::function<void(const PointerEventData&)> listener) {
  int id = next_listener_id_++;
  press_listeners_.push_back({id, std::move(listener)});
  return id;
}

void EventSystem::RemovePressListener(int id) {
  std::erase_if(press_listeners_, [id](const PressListener& l) { return l.id == id; });
}

std::optional<RaycastHit> EventSystem::Raycast(glm::vec2 screen_point) const {
  for (Raycaster* raycaster : raycasters_) {
    // The first raycaster in order with a live target wins; hits are not compared by distance.
    if (auto hit = raycaster->Raycast(screen_point); hit && hit->target) return hit;
  }
  return std::nullopt;
}

void EventSystem::ResetPress() {
  press_ = nullptr;
  click_ = nullptr;
  drag_ = nullptr;
  press_target_ = nullptr;
  pointer_down_ = false;
  dragging_ = false;
}

void EventSystem::OnInput() {
  InputQueue& input = runtime_.input();
  // The queue is emptied even while disabled, so input from that time is discarded and not
  // replayed on enabling.
  std::vector<PointerInput> pointers = input.TakePointers();
  int back_keys = input.TakeBackKeys();
  if (!enabled_) return;
  for (const PointerInput& pointer : pointers) Handle(pointer);
  for (int i = 0; i < back_keys; ++i) {
    if (back_override_) {
      // The override takes the key alone: no listener runs and back_pressed_ is not set. It is
      // called through a copy because it may replace or clear itself.
      std::function<void()> override_listener = back_override_;
      override_listener();
      continue;
    }
    back_pressed_ = true;
    // Copy: a listener may add or remove listeners.
    std::vector<BackKeyListener> listeners = back_listeners_;
    for (const BackKeyListener& listener : listeners) {
      // A listener that disables the system keeps the remaining ones from seeing this key.
      if (!enabled_) break;
      listener.call();
    }
  }
}

void EventSystem::UpdateHover(const std::optional<RaycastHit>& hit, PointerEventData& event) {
  GameObject* target = hit ? hit->target.Get() : nullptr;
  GameObject* now = FindHandlerObject<IPointerEnterHandler>(target);
  // An object that handles only exit must be tracked as well, or it would not be told when the
  // pointer leaves.
  if (now == nullptr) now = FindHandlerObject<IPointerExitHandler>(target);
  if (now == hover_.Get()) return;
  Ref<GameObject> before = hover_;
  // Updated before the calls go out, so handlers already see the new hover. The old object gets
  // its exit before the new one gets its enter.
  hover_ = now;
  Send<IPointerExitHandler>(before.Get(), [&](IPointerExitHandler& h) { h.OnPointerExit(event); });
  Send<IPointerEnterHandler>(now, [&](IPointerEnterHandler& h) { h.OnPointerEnter(event); });
}

void EventSystem::Handle(const PointerInput& input) {
  std::optional<RaycastHit> hit = Raycast(input.position);
  // The event is filled from the press state before the switch changes it, so a release still
  // reports its press target and whether it was dragging after ResetPress.
  PointerEventData event;
  event.pointer_id = input.pointer_id;
  event.position = input.position;
  event.delta = input.position - last_position_;
  event.press_position = press_position_;
  event.target = hit ? hit->target : Ref<GameObject>();
  event.world_position = hit ? hit->world_position : glm::vec3(0.0f);
  event.press_target = press_target_;
  event.dragging = dragging_;
  // Another button pressed or released during a press is not a pointer event of its own.
  if (input.kind != PointerInput::Kind::kMove && pointer_down_ && input.button != press_button_) return;
  // Moves during a press report the button that began it.
  event.button = input.kind == PointerInput::Kind::kMove && pointer_down_ ? press_button_ : input.button;
  // An ignored button event returns before this, so the next delta covers its movement too: from x
  // = 100, past an ignored event at 104, a move to 110 gives 10.
  last_position_ = input.position;

  switch (input.kind) {
    case PointerInput::Kind::kMove: {
      UpdateHover(hit, event);
      if (!pointer_down_) break;
      // Distance is measured straight from the press point, not along the path. With a threshold
      // of 10, a press at (100, 100) becomes a drag at (106, 108), and that same move also sends
      // OnDrag.
      if (!dragging_ && drag_ && glm::distance(input.position, press_position_) >= drag_threshold_) {
        dragging_ = true;
        event.dragging = true;
        Send<IBeginDragHandler>(drag_.Get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(event); });
      }
      if (dragging_) Send<IDragHandler>(drag_.Get(), [&](IDragHandler& h) { h.OnDrag(event); });
      break;
    }
    case PointerInput::Kind::kDown: {
      UpdateHover(hit, event);
      GameObject* target = event.target.Get();
      press_position_ = input.position;
      event.press_position = input.position;
      press_target_ = target;
      event.press_target = press_target_;
      pointer_down_ = true;
      dragging_ = false;
      press_button_ = input.button;
      press_ = FindHandlerObject<IPointerDownHandler>(target);
      click_ = FindHandlerObject<IPointerClickHandler>(target);
      drag_ = FindHandlerObject<IDragHandler>(target);
      // Listeners run before the pressed object's own handler, from a copy because they may add or
      // remove listeners.
      std::vector<PressListener> press_listeners = press_listeners_;
      for (const PressListener& listener : press_listeners) listener.call(event);
      Send<IPointerDownHandler>(press_.Get(), [&](IPointerDownHandler& h) { h.OnPointerDown(event); });
      break;
    }
    case PointerInput::Kind::kUp: {
      if (!pointer_down_) break;
      // ResetPress clears these members, so they are copied first. Resetting before any call means
      // the handlers find the press already over.
      Ref<GameObject> click = click_, drag = drag_;
      // The up call goes to the object that was pressed, wherever the pointer is released.
      GameObject* up = FindHandlerObject<IPointerUpHandler>(press_target_.Get());
      bool was_dragging = dragging_;
      ResetPress();
      Send<IPointerUpHandler>(up, [&](IPointerUpHandler& h) { h.OnPointerUp(event); });
      GameObject* released_on = FindHandlerObject<IPointerClickHandler>(event.target.Get());
      // A click needs the primary button, no drag, and a release that resolves to the same click
      // object as the press. It follows the up call, and a drag gets its end call instead.
      if (!was_dragging && click && released_on == click.Get() && event.button == PointerButton::kPrimary) {
        Send<IPointerClickHandler>(click.Get(), [&](IPointerClickHandler& h) { h.OnPointerClick(event); });
      }
      if (was_dragging) Send<IEndDragHandler>(drag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(event); });
      break;
    }
  }
}

}  // namespace engine
