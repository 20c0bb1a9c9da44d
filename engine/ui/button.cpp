#include "engine/ui/button.h"

namespace engine {

void Button::OnPointerClick(const PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  on_click_.Invoke();
}

}  // namespace engine
