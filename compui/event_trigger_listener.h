#pragma once

#include "compui/comp_event.h"
#include "engine/core/component.h"
#include "engine/events/pointer_handlers.h"

namespace qoro::compui {

// Relays the clicks on its object (and on children without click handlers of their own) to
// `onClick`, with the pointer event.
class EventTriggerListener : public engine::Component, public engine::IPointerClickHandler {
 public:
  void OnPointerClick(const engine::PointerEventData& event) override { onClick.Invoke(event); }

  CompEvent<const engine::PointerEventData&> onClick;
};

}  // namespace qoro::compui
