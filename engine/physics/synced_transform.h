#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/transform.h"

namespace engine {

// A transform's local pose and its parent's world matrix as last synced with physics. The
// same values give the same world matrix, so an object nobody moved costs a few comparisons
// per step instead of a matrix product (a settled pile is hundreds of such objects).
class SyncedTransform {
 public:
  bool Matches(const glm::mat4& parent_matrix, const Transform& t) const {
    return t.localPosition() == position_ && t.localRotation() == rotation_ && t.localScale() == scale_ &&
           parent_matrix == parent_matrix_;
  }
  void Record(const glm::mat4& parent_matrix, const Transform& t) {
    parent_matrix_ = parent_matrix;
    position_ = t.localPosition();
    rotation_ = t.localRotation();
    scale_ = t.localScale();
  }

 private:
  // No world matrix has a zero corner, so nothing matches before the first Record.
  glm::mat4 parent_matrix_{0.0f};
  glm::vec3 position_{0.0f};
  glm::quat rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale_{1.0f};
};

}  // namespace engine
