/*
 * Combines the alpha and input switches that apply to an object by walking from it up through its
 * parents and folding in each enabled group it meets. The three queries share one walker and
 * differ only in what they fold. Nothing is cached, so a query sees the hierarchy and switches as
 * they are at the call.
 */
#include "engine/ui/canvas_group.h"

#include <algorithm>

#include "engine/assets/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/ui/ui_parts.h"

namespace engine {

namespace {

// Calls visit(group) for every enabled group from `object` upwards until one ignores its
// parents.
template <class Visit>
void WalkGroups(const GameObject& object, Visit visit) {
  for (const GameObject* at = &object; at != nullptr; at = at->parent()) {
    bool stop = false;
    for (CanvasGroup* group : FindUiParts(*at).groups) {
      if (!group->enabled()) continue;
      visit(*group);
      // Only noted here, so other groups on the same object still count before the walk ends; a
      // disabled group cannot stop it.
      stop = stop || group->ignoreParentGroups();
    }
    if (stop) return;
  }
}

}  // namespace

void CanvasGroup::Describe(ComponentType<CanvasGroup>& type) {
  type.Name("CanvasGroup")
      .Property("alpha", &CanvasGroup::SetAlpha)
      .Field("interactable", &CanvasGroup::interactable_)
      .Field("blocksRaycasts", &CanvasGroup::blocks_raycasts_)
      .Field("ignoreParentGroups", &CanvasGroup::ignore_parent_groups_);
}

void CanvasGroup::SetAlpha(float alpha) { alpha_ = std::clamp(alpha, 0.0f, 1.0f); }

float CanvasGroup::AlphaFor(const GameObject& object) {
  // Starts at the neutral 1: groups of 0.5 and 0.8 give 0.4.
  float alpha = 1;
  WalkGroups(object, [&](const CanvasGroup& g) { alpha *= g.alpha(); });
  return alpha;
}

bool CanvasGroup::InteractableFor(const GameObject& object) {
  bool interactable = true;
  WalkGroups(object, [&](const CanvasGroup& g) { interactable = interactable && g.interactable(); });
  return interactable;
}

bool CanvasGroup::BlocksRaycastsFor(const GameObject& object) {
  bool blocks = true;
  WalkGroups(object, [&](const CanvasGroup& g) { blocks = blocks && g.blocksRaycasts(); });
  return blocks;
}

}  // namespace engine
