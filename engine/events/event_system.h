#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/core/input_queue.h"
#include "engine/core/subsystem.h"
#include "engine/events/pointer_handlers.h"
#include "engine/events/raycaster.h"

namespace engine {

// Turns the frame's pointer input into enter / exit / down / up / click / drag events on the
// objects its raycasters hit, and the back key into back-key events. Each event goes to every
// active component implementing the handler on the nearest object, from the hit object up
// through its ancestors, that has one. A click is a press and release of the primary button
// on the same handler. One press at a time: a second button pressed meanwhile is ignored, and
// down, up and drag events carry the button of the press so handlers can tell them apart.
class EventSystem final : public Subsystem {
 public:
  explicit EventSystem(Runtime& runtime);

  void AddRaycaster(Raycaster* raycaster);
  void RemoveRaycaster(Raycaster* raycaster);

  // Switched off, input is dropped and a press in progress is forgotten.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  // Pixels a pressed pointer must travel before a drag begins.
  float dragThreshold() const { return drag_threshold_; }
  void SetDragThreshold(float pixels) { drag_threshold_ = pixels; }

  // The back key: listeners run in the order they were added; the flag reads true for the
  // rest of the frame in which it was pressed.
  int AddBackKeyListener(std::function<void()> listener);
  void RemoveBackKeyListener(int id);
  bool backKeyPressed() const { return back_pressed_; }
  // While set, the back key goes to this listener alone (a host's overlay above the game);
  // an empty function gives it back to the listeners.
  void SetBackKeyOverride(std::function<void()> listener) { back_override_ = std::move(listener); }

  // Told of every press before its down handlers run, whatever it hit (the UI drops its
  // selection when a press lands elsewhere).
  int AddPressListener(std::function<void(const PointerEventData&)> listener);
  void RemovePressListener(int id);

  std::optional<RaycastHit> Raycast(glm::vec2 screen_point) const;
  GameObject* hovered() const { return hover_.Get(); }
  GameObject* pressed() const { return press_.Get(); }

  SubsystemPhase phase() const override { return SubsystemPhase::kInput; }

  void OnInput() override;
  void OnEndOfFrame() override { back_pressed_ = false; }

 private:
  struct BackKeyListener {
    int id;
    std::function<void()> call;
  };

  void Handle(const PointerInput& input);
  void UpdateHover(const std::optional<RaycastHit>& hit, PointerEventData& event);
  void ResetPress();

  Runtime& runtime_;
  std::vector<Raycaster*> raycasters_;
  struct PressListener {
    int id;
    std::function<void(const PointerEventData&)> call;
  };

  std::vector<BackKeyListener> back_listeners_;
  std::function<void()> back_override_;
  std::vector<PressListener> press_listeners_;
  int next_listener_id_ = 1;
  bool enabled_ = true;
  bool back_pressed_ = false;
  float drag_threshold_ = 10.0f;

  Ref<GameObject> hover_;         // the object holding the enter/exit handler under the pointer
  Ref<GameObject> press_;         // the object that got the down event
  Ref<GameObject> click_;         // the object that will get the click if released over it
  Ref<GameObject> drag_;          // the object holding the drag handler of the press
  Ref<GameObject> press_target_;  // what the press actually hit
  glm::vec2 press_position_{0.0f};
  glm::vec2 last_position_{0.0f};
  bool pointer_down_ = false;
  bool dragging_ = false;
  PointerButton press_button_ = PointerButton::kPrimary;
};

// The nearest object from `target` up through its ancestors with an active component that
// implements Handler, or nullptr.
template <class Handler>
GameObject* FindHandlerObject(GameObject* target) {
  for (GameObject* at = target; at != nullptr; at = at->parent()) {
    for (int i = 0; i < at->componentCount(); ++i) {
      Component* component = at->GetComponentAt(i);
      if (component->isActiveAndEnabled() && dynamic_cast<Handler*>(component) != nullptr) return at;
    }
  }
  return nullptr;
}

}  // namespace engine
