/*
 * Reads and writes a component's local x; a null component reads as 0 and a write to it does
 * nothing.
 */
#include "compui/ui_extends.h"

#include "engine/core/game_object.h"

namespace qoro::compui {

float UIExtends::GetLocalPostionX(const engine::Component* r) {
  return r != nullptr ? r->transform().localPosition().x : 0.0f;
}

void UIExtends::SetLocalPostionX(engine::Component* r, float v) {
  if (r == nullptr) return;
  glm::vec3 at = r->transform().localPosition();
  r->transform().SetLocalPosition({v, at.y, at.z});
}

}  // namespace qoro::compui
