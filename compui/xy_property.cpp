/*
 * Maps each axis-named call to the real axis or the swapped one, according to type. Layout code
 * can thus use X and W for its main direction and Y and H for the cross direction. Any type other
 * than "X" counts as vertical, including the default empty string.
 */
#include "compui/xy_property.h"

#include "compui/qo_comp_extends.h"
#include "engine/core/game_object.h"

namespace qoro::compui {

namespace {
// Keeps a null rect from being dereferenced; the null is handed on to QoCompExtends.
engine::GameObject* ObjectOf(const engine::RectTransform* rect) {
  return rect != nullptr ? &rect->gameObject() : nullptr;
}
}  // namespace

float XYProperty::GetX(const engine::RectTransform* rect) const {
  return horizontal() ? QoCompExtends::GetX(ObjectOf(rect)) : QoCompExtends::GetY(ObjectOf(rect));
}

// With type "Y", SetX(rect, 40) sets y to 40 and leaves the choice of axis out of the caller's
// code.
void XYProperty::SetX(engine::RectTransform* rect, float value) const {
  horizontal() ? QoCompExtends::SetX(ObjectOf(rect), value) : QoCompExtends::SetY(ObjectOf(rect), value);
}

float XYProperty::GetY(const engine::RectTransform* rect) const {
  return horizontal() ? QoCompExtends::GetY(ObjectOf(rect)) : QoCompExtends::GetX(ObjectOf(rect));
}

void XYProperty::SetY(engine::RectTransform* rect, float value) const {
  horizontal() ? QoCompExtends::SetY(ObjectOf(rect), value) : QoCompExtends::SetX(ObjectOf(rect), value);
}

void XYProperty::SetAX(engine::RectTransform* rect, float value) const {
  horizontal() ? QoCompExtends::SetAX(ObjectOf(rect), value) : QoCompExtends::SetAY(ObjectOf(rect), value);
}

void XYProperty::SetAY(engine::RectTransform* rect, float value) const {
  horizontal() ? QoCompExtends::SetAY(ObjectOf(rect), value) : QoCompExtends::SetAX(ObjectOf(rect), value);
}

float XYProperty::GetW(const engine::GameObject* go) const {
  return horizontal() ? QoCompExtends::GetW(go, false) : QoCompExtends::GetH(go, false);
}

float XYProperty::GetH(const engine::GameObject* go) const {
  return horizontal() ? QoCompExtends::GetH(go, false) : QoCompExtends::GetW(go, false);
}

// Along y, a vector of (3, -12) gives 12; the 3 is ignored.
float XYProperty::GetMouseX(glm::vec2 vec) const { return horizontal() ? vec.x : -vec.y; }

}  // namespace qoro::compui
