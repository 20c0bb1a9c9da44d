/*
 * Looks up the object's rect transform on each call and asserts that there is one before returning
 * a reference.
 */
#include "compui/qo_node_ui.h"

#include <fmt/format.h>

#include <cassert>

#include "engine/core/log.h"

namespace qoro::compui {

engine::RectTransform& QoNodeUI::transform() const {
  engine::RectTransform* rect = gameObject().rectTransform();
  assert(rect != nullptr && "toolkit components belong on UI objects (with a rect transform)");
  return *rect;
}

}  // namespace qoro::compui
