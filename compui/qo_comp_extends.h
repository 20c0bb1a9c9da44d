#pragma once

#include "engine/core/rect.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace qoro::compui {

// Positions and sizes of UI objects, read and written through their rect transforms. An
// object without one reads as 0 and is left alone (logged).
class QoCompExtends {
 public:
  static float GetX(const engine::GameObject* go);
  static float GetY(const engine::GameObject* go);
  // The local position becomes (x, current y, 0): the depth is reset.
  static void SetX(engine::GameObject* go, float x);
  static void SetY(engine::GameObject* go, float y);
  static void SetAX(engine::GameObject* go, float x);
  static void SetAY(engine::GameObject* go, float y);
  // Rect width times local scale x; with `raw`, the width of the sub-tree's bounds.
  static float GetW(const engine::GameObject* gb, bool raw);
  static float GetH(const engine::GameObject* gb, bool raw);
  // Size delta so that, scaled, the width becomes `width`.
  static void SetW(engine::GameObject* gb, float width);
  static void SetH(engine::GameObject* gb, float height);
  // The box of the graphics of a UI sub-tree in the object's local space: its own graphic's
  // rect (scaled) united with each child's box moved by the child's local position.
  static engine::Rect GetBounds(const engine::RectTransform* rect, bool recursion);
};

}  // namespace qoro::compui
