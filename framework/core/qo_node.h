#pragma once

#include <cassert>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "framework/core/type_name.h"

namespace com::qoro::core {

// Base of views and of every UI component. Its static C() makes a component on a new
// scene object under a parent node.
class QoNode : public engine::Component {
 public:
  // A new object named after T with a T on it, attached under `p` keeping its local
  // placement. Under a UI node the new object gets a rect transform. With no parent the
  // object becomes a root of the current runtime's scene. Hooks run once it is attached.
  template <class T>
  static T* C(engine::Transform* p);
  static QoNode* C(engine::Transform* p) { return C<QoNode>(p); }
};

template <class T>
T* QoNode::C(engine::Transform* p) {
  static_assert(std::is_base_of_v<engine::Component, T>, "QoNode::C makes components");
  const bool ui = p != nullptr && p->gameObject().rectTransform() != nullptr;
  auto object = engine::GameObject::Create(::qoro::ShortTypeName(typeid(T)), ui);
  T* made = object->template AddComponent<T>();
  if (p != nullptr) {
    p->gameObject().AddChild(std::move(object), false);
  } else {
    assert(engine::Runtime::Current() != nullptr && "QoNode::C without a parent needs a running Runtime");
    engine::Runtime::Current()->scene().Adopt(std::move(object));
  }
  return made;
}

}  // namespace com::qoro::core
