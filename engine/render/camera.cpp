/*
 * Turns a transform and lens settings into view and projection matrices, and converts points
 * between screen and world. Matrices and conversions are computed from the current transform and
 * Screen size on each call, so nothing here needs invalidating. WorldToScreenPoint repeats the
 * half-height formula of ViewOffset, which ScreenToWorldPoint uses, so the two must change
 * together to stay inverses. Enabling a camera registers it with the runtime's Cameras, where
 * main() looks it up.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/render/cameras.h"

namespace engine {

namespace {

struct Basis {
  glm::vec3 position, right, up, forward;
};

Basis BasisOf(const Transform& t) {
  glm::quat q = t.rotation();
  return {t.position(), q * glm::vec3(1, 0, 0), q * glm::vec3(0, 1, 0), q * glm::vec3(0, 0, 1)};
}

}  // namespace

void Camera::SetOrthographicSize(float size) { orthographic_size_ = std::max(size, 1e-4f); }

void Camera::SetFieldOfView(float degrees) { field_of_view_ = std::clamp(degrees, 1.0f, 179.0f); }

void Camera::SetClipPlanes(float near_plane, float far_plane) {
  near_ = std::max(near_plane, 1e-4f);
  // Far is pushed past near: 5 and 2 become 5 and 5.001, as equal planes would make the projection
  // divide by zero.
  far_ = std::max(far_plane, near_ + 1e-3f);
}

void Camera::SetDepth(float depth) {
  depth_ = depth;
  // A camera is registered with Cameras only while enabled, so otherwise there is no order to
  // update.
  if (!isActiveAndEnabled()) return;
  if (Cameras* cameras = runtime().Find<Cameras>()) cameras->Sort();
}

void Camera::SetMain(bool main) { main_ = main; }

float Camera::aspect() const {
  glm::vec2 size = pixelSize();
  return size.x / size.y;
}

// At least 1 by 1, so aspect and ViewOffset do not divide by zero.
glm::vec2 Camera::pixelSize() const {
  return {static_cast<float>(std::max(Screen::width(), 1)),
          static_cast<float>(std::max(Screen::height(), 1))};
}

glm::mat4 Camera::viewMatrix() const {
  Basis b = BasisOf(transform());
  glm::mat4 view(1.0f);
  for (int i = 0; i < 3; ++i) {
    view[i][0] = b.right[i];
    view[i][1] = b.up[i];
    // Forward is negated because eye space looks down -z: a point 5 units ahead gets eye z -5.
    view[i][2] = -b.forward[i];
  }
  view[3][0] = -glm::dot(b.right, b.position);
  view[3][1] = -glm::dot(b.up, b.position);
  view[3][2] = glm::dot(b.forward, b.position);
  return view;
}

glm::mat4 Camera::projectionMatrix() const {
  if (orthographic_) {
    float h = orthographic_size_, w = h * aspect();
    return glm::ortho(-w, w, -h, h, near_, far_);
  }
  return glm::perspective(glm::radians(field_of_view_), aspect(), near_, far_);
}

// On a screen 800 pixels high, y 600 maps to 0.5 in the -1..1 range, so an orthographic size of 5
// gives 2.5 up.
glm::vec2 Camera::ViewOffset(glm::vec2 screen, float distance) const {
  glm::vec2 ndc = screen / pixelSize() * 2.0f - glm::vec2(1.0f);
  float half_height =
      orthographic_ ? orthographic_size_ : distance * std::tan(glm::radians(field_of_view_) * 0.5f);
  return ndc * glm::vec2(half_height * aspect(), half_height);
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
  Basis b = BasisOf(transform());
  glm::vec3 d = world - b.position;
  float depth = glm::dot(d, b.forward);
  float half_height =
      orthographic_ ? orthographic_size_ : depth * std::tan(glm::radians(field_of_view_) * 0.5f);
  // A perspective point level with the camera has depth 0 and would divide by zero. Behind the
  // camera depth is negative and x and y come out mirrored, so callers need to check z.
  if (half_height == 0) half_height = 1e-6f;
  glm::vec2 ndc(glm::dot(d, b.right) / (half_height * aspect()), glm::dot(d, b.up) / half_height);
  glm::vec2 pixels = (ndc * 0.5f + glm::vec2(0.5f)) * pixelSize();
  return {pixels, depth};
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
  Basis b = BasisOf(transform());
  glm::vec2 offset = ViewOffset(glm::vec2(screen), screen.z);
  return b.position + b.right * offset.x + b.up * offset.y + b.forward * screen.z;
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
  Basis b = BasisOf(transform());
  glm::vec3 start = ScreenToWorldPoint({screen, near_});
  // Orthographic rays are parallel; perspective rays fan out from the camera's position.
  return Ray(start, orthographic_ ? b.forward : start - b.position);
}

Camera* Camera::main() {
  Runtime* runtime = Runtime::Current();
  Cameras* cameras = runtime ? runtime->Find<Cameras>() : nullptr;
  return cameras ? cameras->main() : nullptr;
}

void Camera::OnEnable() { runtime().Get<Cameras>().Add(this); }

void Camera::OnDisable() {
  if (Cameras* cameras = runtime().Find<Cameras>()) cameras->Remove(this);
}

}  // namespace engine
