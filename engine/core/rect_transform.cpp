/*
 * Works out a UI rectangle from anchors, pivot, anchored position and size delta. Size and
 * position are computed on each call, climbing through the rect parents, so a parent's new size
 * shows at the next read. Every setter ends in MarkChanged().
 */
#include "engine/core/rect_transform.h"

#include "engine/core/game_object.h"

namespace engine {

void RectTransform::SetAnchorMin(glm::vec2 value) {
  anchor_min_ = value;
  MarkChanged();
}

void RectTransform::SetAnchorMax(glm::vec2 value) {
  anchor_max_ = value;
  MarkChanged();
}

void RectTransform::SetPivot(glm::vec2 value) {
  pivot_ = value;
  MarkChanged();
}

void RectTransform::SetAnchoredPosition(glm::vec2 value) {
  anchored_position_ = value;
  MarkChanged();
}

void RectTransform::SetSizeDelta(glm::vec2 value) {
  size_delta_ = value;
  MarkChanged();
}

void RectTransform::SetOffsetMin(glm::vec2 value) {
  // Keeps offsetMax fixed. With pivot 0.5, size delta 100 and position 0, moving offsetMin from
  // -50 to -40 gives size delta 90 and position 5, so offsetMax stays 50.
  glm::vec2 shift = value - offsetMin();
  size_delta_ -= shift;
  anchored_position_ += shift * (glm::vec2(1.0f) - pivot_);
  MarkChanged();
}

void RectTransform::SetOffsetMax(glm::vec2 value) {
  glm::vec2 shift = value - offsetMax();
  size_delta_ += shift;
  anchored_position_ += shift * pivot_;
  MarkChanged();
}

Rect RectTransform::ParentRect() const {
  GameObject* up = gameObject().parent();
  RectTransform* parent_rect = up ? up->rectTransform() : nullptr;
  return parent_rect ? parent_rect->rect() : Rect{};
}

glm::vec2 RectTransform::size() const {
  return (anchor_max_ - anchor_min_) * ParentRect().size() + size_delta_;
}

Rect RectTransform::rect() const {
  glm::vec2 own = size();
  glm::vec2 corner = -pivot_ * own;
  return {corner.x, corner.y, own.x, own.y};
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  int i = static_cast<int>(axis);
  // The size formula solved for the delta: anchors 0 and 1 in a 200-wide parent with a wanted
  // width of 150 store -50.
  size_delta_[i] = size - (anchor_max_[i] - anchor_min_[i]) * ParentRect().size()[i];
  MarkChanged();
}

glm::vec2 RectTransform::AnchorReference(const Rect& parent) const {
  // Anchors 0 and 1 with pivot 0.25 in a parent running from -100 to 100 give -50.
  return parent.min() + glm::mix(anchor_min_, anchor_max_, pivot_) * parent.size();
}

glm::vec3 RectTransform::localPosition() const {
  glm::vec2 at = AnchorReference(ParentRect()) + anchored_position_;
  return {at.x, at.y, local_position_.z};
}

void RectTransform::SetLocalPosition(glm::vec3 position) {
  // Inverse of localPosition(), so anchors and size stay as they are.
  anchored_position_ = glm::vec2(position) - AnchorReference(ParentRect());
  local_position_.z = position.z;
  MarkChanged();
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
  Rect r = rect();
  glm::mat4 m = localToWorldMatrix();
  auto at = [&](float x, float y) { return glm::vec3(m * glm::vec4(x, y, 0.0f, 1.0f)); };
  return {at(r.x, r.y), at(r.x, r.y + r.height), at(r.x + r.width, r.y + r.height), at(r.x + r.width, r.y)};
}

}  // namespace engine
