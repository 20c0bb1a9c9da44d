#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <string_view>

#include "engine/core/component.h"

namespace engine {

// Position, rotation and scale relative to the parent. Euler angles are in degrees and
// compose as z, then x, then y (roll, pitch, yaw), read back in [0, 360).
class Transform : public Component {
 public:
  Transform() = default;

  virtual glm::vec3 localPosition() const { return local_position_; }
  virtual void SetLocalPosition(glm::vec3 position);
  glm::quat localRotation() const { return local_rotation_; }
  void SetLocalRotation(glm::quat rotation);
  glm::vec3 localScale() const { return local_scale_; }
  void SetLocalScale(glm::vec3 scale);
  glm::vec3 localEulerAngles() const { return QuatToEuler(local_rotation_); }
  void SetLocalEulerAngles(glm::vec3 degrees) { SetLocalRotation(EulerToQuat(degrees)); }

  glm::vec3 position() const;
  void SetPosition(glm::vec3 world_position);
  glm::quat rotation() const;
  void SetRotation(glm::quat world_rotation);
  glm::vec3 eulerAngles() const { return QuatToEuler(rotation()); }
  void SetEulerAngles(glm::vec3 degrees) { SetRotation(EulerToQuat(degrees)); }
  // World scale as the product of the local scales (exact without rotated non-uniform parents).
  glm::vec3 lossyScale() const;

  glm::mat4 localMatrix() const;
  glm::mat4 localToWorldMatrix() const;
  glm::mat4 worldToLocalMatrix() const;
  glm::vec3 TransformPoint(glm::vec3 local_point) const;
  glm::vec3 InverseTransformPoint(glm::vec3 world_point) const;
  glm::vec3 TransformDirection(glm::vec3 local_direction) const;
  glm::vec3 InverseTransformDirection(glm::vec3 world_direction) const;
  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  void Translate(glm::vec3 world_delta) { SetPosition(position() + world_delta); }

  // Set whenever this transform or an ancestor moves; whoever consumes it clears it.
  bool hasChanged() const { return has_changed_; }
  // Counts every move of any transform: the same count twice means nothing moved in between.
  static std::uint64_t moves() { return moves_; }
  void ClearChanged() { has_changed_ = false; }

  // The hierarchy, as seen from transforms.
  Transform* parent() const;
  void SetParent(Transform* parent, bool world_position_stays = true);
  int childCount() const;
  Transform* GetChild(int index) const;
  Transform* Find(std::string_view path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();

  static glm::quat EulerToQuat(glm::vec3 degrees);
  static glm::vec3 QuatToEuler(glm::quat rotation);

 protected:
  friend class GameObject;
  void MarkChanged();
  glm::vec3 local_position_{0.0f};

 private:
  glm::quat local_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 local_scale_{1.0f};
  bool has_changed_ = true;
  inline static std::uint64_t moves_ = 0;
};

}  // namespace engine
