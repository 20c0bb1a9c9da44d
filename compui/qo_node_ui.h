#pragma once

#include "engine/core/game_object.h"
#include "framework/core/qo_node.h"

namespace qoro::compui {

// Base of the toolkit's scene components on UI objects. transform() is the rect transform.
class QoNodeUI : public ::com::qoro::core::QoNode {
 public:
  using QoNode::C;
  // A new UI node under `p` (a rect transform), in its local space.
  static QoNodeUI* C(engine::Transform* p) { return QoNode::C<QoNodeUI>(p); }

  // The object's rect transform; a toolkit component lives on UI objects only.
  engine::RectTransform& transform() const;
};

}  // namespace qoro::compui
