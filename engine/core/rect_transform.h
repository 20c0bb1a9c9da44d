#pragma once

#include <array>
#include <glm/vec2.hpp>

#include "engine/core/rect.h"
#include "engine/core/transform.h"

namespace engine {

// The UI transform: anchors (fractions of the parent rect), pivot (fraction of the own
// rect), anchored position (pivot relative to the anchor reference point) and size delta.
// With parent rect P:
//   size           = (anchorMax - anchorMin) * P.size + sizeDelta
//   local position = P.min + lerp(anchorMin, anchorMax, pivot) * P.size + anchoredPosition
//   rect           = (-pivot * size, size)
// A rect transform without a rect parent sees a zero parent rect: its size is its size delta.
class RectTransform final : public Transform {
 public:
  enum class Axis { kHorizontal = 0, kVertical = 1 };

  glm::vec2 anchorMin() const { return anchor_min_; }
  void SetAnchorMin(glm::vec2 value);
  glm::vec2 anchorMax() const { return anchor_max_; }
  void SetAnchorMax(glm::vec2 value);
  glm::vec2 pivot() const { return pivot_; }
  void SetPivot(glm::vec2 value);
  glm::vec2 anchoredPosition() const { return anchored_position_; }
  void SetAnchoredPosition(glm::vec2 value);
  glm::vec2 sizeDelta() const { return size_delta_; }
  void SetSizeDelta(glm::vec2 value);

  glm::vec2 offsetMin() const { return anchored_position_ - pivot_ * size_delta_; }
  void SetOffsetMin(glm::vec2 value);
  glm::vec2 offsetMax() const { return anchored_position_ + (glm::vec2(1.0f) - pivot_) * size_delta_; }
  void SetOffsetMax(glm::vec2 value);

  glm::vec2 size() const;
  Rect rect() const;
  // The parent's own rect in the parent's local space (zero when the parent is not a rect).
  Rect ParentRect() const;
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  glm::vec3 localPosition() const override;
  // Moves the anchored position (and the depth) so the pivot lands on `position`.
  void SetLocalPosition(glm::vec3 position) override;

  // Corners of the rect in world space: bottom-left, top-left, top-right, bottom-right.
  std::array<glm::vec3, 4> GetWorldCorners() const;

 private:
  glm::vec2 AnchorReference(const Rect& parent) const;

  glm::vec2 anchor_min_{0.5f};
  glm::vec2 anchor_max_{0.5f};
  glm::vec2 pivot_{0.5f};
  glm::vec2 anchored_position_{0.0f};
  glm::vec2 size_delta_{100.0f};
};

}  // namespace engine
