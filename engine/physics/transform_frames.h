#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Transform;

// World frame of a parent transform, remembered across a pass over many objects that share
// that parent (the pile's elements all sit under one spawner). Forget() after moving
// anything that could be a parent.
class TransformFrames {
 public:
  struct Frame {
    glm::mat4 matrix{1.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
  };

  const Frame& Of(const Transform* parent);
  // The inverse of Of(parent).matrix, computed on demand.
  const glm::mat4& InverseOf(const Transform* parent);
  void Forget() { valid_ = false; }

 private:
  const Transform* parent_ = nullptr;
  bool valid_ = false;
  bool inverse_valid_ = false;
  Frame frame_;
  glm::mat4 inverse_{1.0f};
};

}  // namespace engine
