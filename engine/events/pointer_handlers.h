#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/game_object.h"
#include "engine/core/input_queue.h"
#include "engine/core/ref.h"

namespace engine {

// What the event system tells a pointer handler. Positions are screen pixels, origin
// bottom-left.
struct PointerEventData {
  int pointer_id = 0;
  // The button of the press in progress (of this press for down and up events).
  PointerButton button = PointerButton::kPrimary;
  glm::vec2 position{0.0f};
  glm::vec2 press_position{0.0f};
  glm::vec2 delta{0.0f};
  // Where a physics hit landed, for 3D targets.
  glm::vec3 world_position{0.0f};
  Ref<GameObject> target;
  Ref<GameObject> press_target;
  bool dragging = false;
};

// A component receives a pointer event by implementing the matching interface; the event
// system hands the event to the nearest such component on the hit object or its ancestors.
class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(const PointerEventData& event) = 0;
};
class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(const PointerEventData& event) = 0;
};
class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& event) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& event) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& event) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(const PointerEventData& event) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEventData& event) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(const PointerEventData& event) = 0;
};

}  // namespace engine
