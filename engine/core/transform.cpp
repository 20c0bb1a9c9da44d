/*
 * Derives world-space values by walking up the parent chain on every call; no matrix is cached, so
 * the cost grows with depth. World setters convert their argument into the parent's space and hand
 * it to the local setters, which finish in MarkChanged so that the whole subtree is flagged. The
 * tree itself is held by the game objects, and the hierarchy calls forward to them.
 */
#include "engine/core/transform.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>

#include "engine/core/game_object.h"

namespace engine {

namespace {

float WrapDegrees(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0) wrapped += 360.0f;
  // Adding 360 to a tiny negative angle can round to 360 itself; snapping to 0 keeps the result
  // below 360 and stops noise around zero from reading as a full turn.
  if (wrapped >= 360.0f - 1e-4f) wrapped = 0.0f;
  return wrapped;
}

}  // namespace

// The rightmost factor acts first. QuatToEuler reads matrix terms that hold only for this order,
// so the two must change together.
glm::quat Transform::EulerToQuat(glm::vec3 degrees) {
  glm::vec3 r = glm::radians(degrees);
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 Transform::QuatToEuler(glm::quat rotation) {
  // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
  glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  float m12 = m[2][1];
  // m12 is -sin(x). Rounding can push it just past 1, where asin would give NaN, hence the clamp.
  // asin covers only -90 to 90, so (120, 0, 0) reads back as the equal rotation (60, 180, 180).
  float x = std::asin(glm::clamp(-m12, -1.0f, 1.0f));
  float y;
  float z;
  if (std::abs(m12) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // With x near 90 or -90, y and z turn about the same axis and cannot be told apart. z is fixed
    // at 0 and y takes the combined turn: (90, 30, 10) reads back as (90, 20, 0).
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)), WrapDegrees(glm::degrees(z))};
}

void Transform::MarkChanged() {
  has_changed_ = true;
  // Counts once per transform reached, so moving a parent of two leaves adds 3. Setting an
  // unchanged value counts too.
  ++moves_;
  for (const auto& child : gameObject().children_) child->transform().MarkChanged();
}

void Transform::SetLocalPosition(glm::vec3 position) {
  local_position_ = position;
  MarkChanged();
}

void Transform::SetLocalRotation(glm::quat rotation) {
  local_rotation_ = glm::normalize(rotation);
  MarkChanged();
}

void Transform::SetLocalScale(glm::vec3 scale) {
  local_scale_ = scale;
  MarkChanged();
}

glm::mat4 Transform::localMatrix() const {
  // The virtual localPosition() is needed here: RectTransform overrides it to compute its position
  // from anchors.
  glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition());
  m *= glm::mat4_cast(local_rotation_);
  return glm::scale(m, local_scale_);
}

glm::mat4 Transform::localToWorldMatrix() const {
  Transform* up = parent();
  return up ? up->localToWorldMatrix() * localMatrix() : localMatrix();
}

// Needs a non-zero scale on every axis up the chain; otherwise the matrix has no inverse.
glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

glm::vec3 Transform::position() const {
  Transform* up = parent();
  return up ? up->TransformPoint(localPosition()) : localPosition();
}

void Transform::SetPosition(glm::vec3 world_position) {
  Transform* up = parent();
  SetLocalPosition(up ? up->InverseTransformPoint(world_position) : world_position);
}

glm::quat Transform::rotation() const {
  Transform* up = parent();
  return up ? up->rotation() * local_rotation_ : local_rotation_;
}

void Transform::SetRotation(glm::quat world_rotation) {
  Transform* up = parent();
  // World rotation is parent * local, so the parent's inverse goes on the left: world yaw 120
  // under a parent at yaw 90 stores 30.
  SetLocalRotation(up ? glm::inverse(up->rotation()) * world_rotation : world_rotation);
}

glm::vec3 Transform::lossyScale() const {
  Transform* up = parent();
  return up ? up->lossyScale() * local_scale_ : local_scale_;
}

glm::vec3 Transform::TransformPoint(glm::vec3 local_point) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(local_point, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 world_point) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(world_point, 1.0f));
}

// Applies rotation only, so scale and position have no effect and the length is kept.
glm::vec3 Transform::TransformDirection(glm::vec3 local_direction) const {
  return rotation() * local_direction;
}

glm::vec3 Transform::InverseTransformDirection(glm::vec3 world_direction) const {
  return glm::inverse(rotation()) * world_direction;
}

Transform* Transform::parent() const {
  GameObject* up = gameObject().parent();
  return up ? &up->transform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool world_position_stays) {
  gameObject().SetParent(parent ? &parent->gameObject() : nullptr, world_position_stays);
}

int Transform::childCount() const { return gameObject().childCount(); }

Transform* Transform::GetChild(int index) const {
  GameObject* child = gameObject().GetChild(index);
  return child ? &child->transform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
  GameObject* found = gameObject().Find(path);
  return found ? &found->transform() : nullptr;
}

int Transform::GetSiblingIndex() const { return gameObject().GetSiblingIndex(); }
void Transform::SetSiblingIndex(int index) { gameObject().SetSiblingIndex(index); }
void Transform::SetAsLastSibling() { gameObject().SetAsLastSibling(); }
void Transform::SetAsFirstSibling() { gameObject().SetAsFirstSibling(); }

}  // namespace engine
