#pragma once

#include <string_view>
#include <type_traits>

#include "engine/core/game_object.h"
#include "engine/core/rect_transform.h"
#include "framework/core/qo_node.h"
#include "framework/core/template_part.h"
#include "framework/core/type_name.h"

namespace qoro::compui {

// Base of the toolkit's scene components on UI objects. transform() is the rect transform.
//
// Parts: a component finds the pieces of its template through NeedPart / OptionalPart only
// (qoro::NeedPart, framework/core/template_part.h, the guard every component reading its
// template goes through). A needed part that is missing (no child at that path, or it lacks
// the component, or a rect transform) logs one error naming the template, the object and the
// part, and leaves the component inert: it sets nothing up and its calls do nothing, so a
// damaged template never crashes. Only the first missing part is logged.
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
  // The T at path `child` ("comBtns/btnSure"; this object when empty); T may be
  // engine::RectTransform. nullptr when missing, after the error above; the component is inert.
  template <class T>
  T* NeedPart(std::string_view child) {
    return ::qoro::NeedPart<T>(*this, child, _inert);
  }
  // The same for a part the template may leave out: nullptr without a word when the child is
  // absent; one error (but no inertness) when the child is there without a T.
  template <class T>
  T* OptionalPart(std::string_view child) {
    return ::qoro::OptionalPart<T>(*this, child);
  }

 private:
  bool _inert = false;
};

}  // namespace qoro::compui
