#pragma once

#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

template <class T>
class ComponentType;

// A selectable that raises onClick for a press and release on it while it is interactable.
class Button : public Selectable, public IPointerClickHandler {
 public:
  static void Describe(ComponentType<Button>& type);

  UiEvent<>& onClick() { return on_click_; }

  void OnPointerClick(const PointerEventData& event) override;

 private:
  UiEvent<> on_click_;
};

}  // namespace engine
