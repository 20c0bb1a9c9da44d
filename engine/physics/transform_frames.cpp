/*
 * Keeps the frame of the last parent asked for, so consecutive calls with one parent read its
 * transform once.
 */
#include "engine/physics/transform_frames.h"

#include "engine/core/transform.h"

namespace engine {

const TransformFrames::Frame& TransformFrames::Of(const Transform* parent) {
  if (valid_ && parent == parent_) return frame_;
  parent_ = parent;
  valid_ = true;
  // The old inverse belongs to the previous frame; InverseOf recomputes it when next asked.
  inverse_valid_ = false;
  if (parent == nullptr) {
    frame_ = Frame{};
  } else {
    frame_.matrix = parent->localToWorldMatrix();
    frame_.rotation = parent->rotation();
    frame_.scale = parent->lossyScale();
  }
  return frame_;
}

const glm::mat4& TransformFrames::InverseOf(const Transform* parent) {
  Of(parent);
  if (!inverse_valid_) {
    inverse_ = glm::inverse(frame_.matrix);
    inverse_valid_ = true;
  }
  return inverse_;
}

}  // namespace engine
