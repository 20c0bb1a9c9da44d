/*
 * Passes a pointer click on to the button's event while the component is active, enabled and
 * interactable.
 */
#include "engine/ui/button.h"

#include "engine/assets/component_registry.h"

namespace engine {

void Button::Describe(ComponentType<Button>& type) { type.Name("Button").Inherit<Selectable>(); }

void Button::OnPointerClick(const PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  on_click_.Invoke();
}

}  // namespace engine
