/*
 * Reads and writes the position and size of UI objects through their rect transforms, and measures
 * the box that a tree of graphics covers. The accessors first go through RectOf, which turns a
 * missing object or transform into nullptr, so getters fall back to 0 and setters do nothing. For
 * the raw sizes, GetBounds calls itself for each child and merges the boxes on the way back up.
 */
#include "compui/qo_comp_extends.h"

#include <algorithm>

#include "compui/qo_comp_ui.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/graphic.h"

namespace qoro::compui {

namespace {

// A null object gives nullptr silently; an object without a rect transform is logged as well.
engine::RectTransform* RectOf(const engine::GameObject* go) {
  if (go == nullptr) return nullptr;
  engine::RectTransform* rect = go->rectTransform();
  if (rect == nullptr) engine::Log::Error("'{}' is not a UI object: it has no rect transform", go->name());
  return rect;
}

bool IsZero(const engine::Rect& rect) { return rect == engine::Rect{}; }

}  // namespace

float QoCompExtends::GetX(const engine::GameObject* go) {
  engine::RectTransform* rect = RectOf(go);
  return rect != nullptr ? rect->localPosition().x : 0.0f;
}

float QoCompExtends::GetY(const engine::GameObject* go) {
  engine::RectTransform* rect = RectOf(go);
  return rect != nullptr ? rect->localPosition().y : 0.0f;
}

void QoCompExtends::SetX(engine::GameObject* go, float x) {
  if (engine::RectTransform* rect = RectOf(go)) rect->SetLocalPosition({x, rect->localPosition().y, 0.0f});
}

void QoCompExtends::SetY(engine::GameObject* go, float y) {
  if (engine::RectTransform* rect = RectOf(go)) rect->SetLocalPosition({rect->localPosition().x, y, 0.0f});
}

void QoCompExtends::SetAX(engine::GameObject* go, float x) {
  if (engine::RectTransform* rect = RectOf(go)) rect->SetAnchoredPosition({x, rect->anchoredPosition().y});
}

void QoCompExtends::SetAY(engine::GameObject* go, float y) {
  if (engine::RectTransform* rect = RectOf(go)) rect->SetAnchoredPosition({rect->anchoredPosition().x, y});
}

float QoCompExtends::GetW(const engine::GameObject* gb, bool raw) {
  engine::RectTransform* rect = RectOf(gb);
  if (rect == nullptr) return 0.0f;
  if (raw) return GetBounds(rect, true).width;
  return rect->rect().width * rect->localScale().x;
}

float QoCompExtends::GetH(const engine::GameObject* gb, bool raw) {
  engine::RectTransform* rect = RectOf(gb);
  if (rect == nullptr) return 0.0f;
  if (raw) return GetBounds(rect, true).height;
  return rect->rect().height * rect->localScale().y;
}

// Undoes the scale that GetW multiplies in: for a width of 100 at scale 2 the size delta becomes
// 50. The scale must not be 0.
void QoCompExtends::SetW(engine::GameObject* gb, float width) {
  if (engine::RectTransform* rect = RectOf(gb))
    rect->SetSizeDelta({width / rect->localScale().x, rect->sizeDelta().y});
}

void QoCompExtends::SetH(engine::GameObject* gb, float height) {
  if (engine::RectTransform* rect = RectOf(gb))
    rect->SetSizeDelta({rect->sizeDelta().x, height / rect->localScale().y});
}

engine::Rect QoCompExtends::GetBounds(const engine::RectTransform* rect, bool recursion) {
  if (rect == nullptr) return {};
  const engine::GameObject& object = rect->gameObject();
  engine::Rect box;
  // An object without a graphic adds no area of its own, yet its children still count.
  if (object.GetComponent<engine::Graphic>() != nullptr) {
    glm::vec3 scale = rect->localScale();
    box = QoCompUI::RectScale(rect->rect(), {scale.x, scale.y});
  }
  if (!recursion) return box;
  for (int i = 0; i < object.childCount(); ++i) {
    const engine::RectTransform* child = object.GetChild(i)->rectTransform();
    if (child == nullptr) continue;
    engine::Rect part = GetBounds(child, true);
    // An empty child box is dropped before it is moved: once offset it would no longer compare as
    // zero and would stretch the union.
    if (IsZero(part)) continue;
    // The child's offset is not scaled by this object's scale.
    glm::vec3 at = child->localPosition();
    part.x += at.x;
    part.y += at.y;
    // The first box found is taken as it is, since uniting it with the zero box would pull in the
    // origin.
    if (IsZero(box)) {
      box = part;
      continue;
    }
    // Edges are united, not sizes: x 0 width 15 and x 10 width 20 reach from 0 to 30, so the width
    // is 30.
    float x = std::min(box.x, part.x);
    float y = std::min(box.y, part.y);
    float right = std::max(box.x + box.width, part.x + part.width);
    float top = std::max(box.y + box.height, part.y + part.height);
    box = {x, y, right - x, top - y};
  }
  return box;
}

}  // namespace qoro::compui
