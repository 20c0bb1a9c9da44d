#pragma once

#include "engine/core/component.h"

namespace engine {

template <class T>
class ComponentType;

class GameObject;

// Alpha and input switches for a whole sub-tree. Nested groups multiply their alpha and
// combine their switches, up to and including a group that ignores its parents.
// A group that is not interactable still catches pointer hits (nothing behind it gets
// them) but the selectables below it do not react; a group that does not block raycasts
// lets hits pass through everything below it.
class CanvasGroup : public Component {
 public:
  static void Describe(ComponentType<CanvasGroup>& type);

  float alpha() const { return alpha_; }
  void SetAlpha(float alpha);
  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  bool blocksRaycasts() const { return blocks_raycasts_; }
  void SetBlocksRaycasts(bool blocks) { blocks_raycasts_ = blocks; }
  bool ignoreParentGroups() const { return ignore_parent_groups_; }
  void SetIgnoreParentGroups(bool ignore) { ignore_parent_groups_ = ignore; }

  // The combined effect of the enabled groups on `object` and its ancestors.
  static float AlphaFor(const GameObject& object);
  static bool InteractableFor(const GameObject& object);
  static bool BlocksRaycastsFor(const GameObject& object);

 protected:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocks_raycasts_ = true;
  bool ignore_parent_groups_ = false;
};

}  // namespace engine
