#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/physics/ray.h"

namespace engine {

template <class T>
class ComponentType;

// Looks along its transform's forward (+z) with its up (+y) at the top of the screen and its
// right (+x) to the right, over the whole screen. Screen points are pixels from the
// bottom-left corner (engine::Screen size); a screen point's z is the distance in front of
// the camera along its forward axis.
class Camera final : public Component {
 public:
  static void Describe(ComponentType<Camera>& type);

  enum class ClearFlags { kSolidColor, kDepth, kNothing };

  bool orthographic() const { return orthographic_; }
  void SetOrthographic(bool orthographic) { orthographic_ = orthographic; }
  // Half the view height in world units (orthographic).
  float orthographicSize() const { return orthographic_size_; }
  void SetOrthographicSize(float size);
  // Vertical field of view in degrees (perspective).
  float fieldOfView() const { return field_of_view_; }
  void SetFieldOfView(float degrees);
  float nearClipPlane() const { return near_; }
  float farClipPlane() const { return far_; }
  void SetClipPlanes(float near_plane, float far_plane);

  ClearFlags clearFlags() const { return clear_flags_; }
  void SetClearFlags(ClearFlags flags) { clear_flags_ = flags; }
  Color backgroundColor() const { return background_; }
  void SetBackgroundColor(Color color) { background_ = color; }
  // Cameras draw in increasing depth; later ones draw over earlier ones.
  float depth() const { return depth_; }
  void SetDepth(float depth);
  // Render layers this camera draws, one bit per layer.
  std::uint32_t cullingMask() const { return culling_mask_; }
  void SetCullingMask(std::uint32_t mask) { culling_mask_ = mask; }
  // Drawn after the UI, over it (a 3D preview inside a window); other cameras draw below it.
  bool overUi() const { return over_ui_; }
  void SetOverUi(bool over) { over_ui_ = over; }
  // Marks the camera Camera::main() returns.
  bool isMain() const { return main_; }
  void SetMain(bool main);

  // Screen width over height.
  float aspect() const;
  glm::vec2 pixelSize() const;

  // OpenGL conventions for the renderer: eye space looks down -z, clip space is -1..1.
  // The view is mirrored against the world's axes, so triangles that wind clockwise seen
  // from outside come out counter-clockwise.
  glm::mat4 viewMatrix() const;
  glm::mat4 projectionMatrix() const;

  glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
  glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
  // The ray from the near plane through a screen point.
  Ray ScreenPointToRay(glm::vec2 screen) const;

  // The first enabled camera marked main, or nullptr.
  static Camera* main();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Camera-space offsets (right, up) of a screen point at a given distance.
  glm::vec2 ViewOffset(glm::vec2 screen, float distance) const;

  bool orthographic_ = false;
  float orthographic_size_ = 5.0f;
  float field_of_view_ = 60.0f;
  float near_ = 0.3f;
  float far_ = 1000.0f;
  ClearFlags clear_flags_ = ClearFlags::kSolidColor;
  Color background_ = Color::Hex(0x31456B);
  float depth_ = 0.0f;
  std::uint32_t culling_mask_ = 0xFFFFFFFFu;
  bool main_ = false;
  bool over_ui_ = false;
};

}  // namespace engine
