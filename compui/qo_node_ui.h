#pragma once

#include <string_view>
#include <type_traits>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "framework/core/qo_node.h"
#include "framework/core/type_name.h"

namespace qoro::compui {

// Base of the toolkit's scene components on UI objects. transform() is the rect transform.
//
// Parts: a component finds the pieces of its template through NeedPart / OptionalPart only.
// A needed part that is missing (no child of that name, or the child lacks the component)
// logs one error naming the template, the object and the part, and leaves the component
// inert: it sets nothing up and its calls do nothing, so a damaged template never crashes.
// Only the first missing part is logged.
class QoNodeUI : public ::com::qoro::core::QoNode {
 public:
  using QoNode::C;
  // A new UI node under `p` (a rect transform), in its local space.
  static QoNodeUI* C(engine::Transform* p) { return QoNode::C<QoNodeUI>(p); }

  // The object's rect transform; a toolkit component lives on UI objects only (check inert()
  // first where the template may have put it elsewhere).
  engine::RectTransform& transform() const;

  // True once a needed part was missing.
  bool inert() const { return _inert; }

 protected:
  // The T on the child named `child` (on this object when `child` is empty); T may be
  // engine::RectTransform. nullptr when missing, after the error above; the component is inert.
  template <class T>
  T* NeedPart(std::string_view child);
  // The same for a part the template may leave out: nullptr without a word when the child is
  // absent; one error (but no inertness) when the child is there without a T.
  template <class T>
  T* OptionalPart(std::string_view child);

  // Marks the component inert after one error naming the missing part.
  void MissingPart(std::string_view child, std::string_view what);

 private:
  template <class T>
  static T* PartOn(engine::GameObject& object) {
    if constexpr (std::is_same_v<T, engine::RectTransform>) {
      return object.rectTransform();
    } else {
      return object.GetComponent<T>();
    }
  }
  void WrongPart(std::string_view child, std::string_view what) const;

  bool _inert = false;
};

template <class T>
T* QoNodeUI::NeedPart(std::string_view child) {
  engine::GameObject* holder = child.empty() ? &gameObject() : gameObject().FindChild(child);
  T* part = holder != nullptr ? PartOn<T>(*holder) : nullptr;
  if (part == nullptr) MissingPart(child, ::qoro::ShortTypeName(typeid(T)));
  return part;
}

template <class T>
T* QoNodeUI::OptionalPart(std::string_view child) {
  engine::GameObject* holder = child.empty() ? &gameObject() : gameObject().FindChild(child);
  if (holder == nullptr) return nullptr;
  T* part = PartOn<T>(*holder);
  if (part == nullptr) WrongPart(child, ::qoro::ShortTypeName(typeid(T)));
  return part;
}

}  // namespace qoro::compui
