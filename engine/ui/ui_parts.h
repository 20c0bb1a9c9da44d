#pragma once

#include <vector>

namespace engine {

class CanvasGroup;
class GameObject;
class Graphic;
class Mask;
class Selectable;

// The UI components of one object, sorted by kind, in component order. Walks over the UI run
// every frame; sorting components by dynamic_cast each time would dominate their cost, so the
// answer is kept until the object's component list changes. Enabled flags are not part of it.
struct UiParts {
  std::vector<Graphic*> graphics;
  std::vector<CanvasGroup*> groups;
  std::vector<Mask*> masks;
  std::vector<Selectable*> selectables;
};

// Valid until the object's components change; do not hold on to it.
const UiParts& FindUiParts(const GameObject& object);
// Forgets the objects not asked about since the previous call.
void ForgetUnusedUiParts();

}  // namespace engine
