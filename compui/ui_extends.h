#pragma once

namespace engine {
class Component;
}

namespace qoro::compui {

// Small helpers on UI elements (any component on a UI object).
class UIExtends {
 public:
  static float GetLocalPostionX(const engine::Component* r);
  // The local position becomes (v, current y, current z): unlike QoCompExtends::SetX the
  // depth stays.
  static void SetLocalPostionX(engine::Component* r, float v);
};

}  // namespace qoro::compui
