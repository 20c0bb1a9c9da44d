#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/rect.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {

struct UiRenderList;

// Everything one frame draws, as plain data: the renderer gathers it from the scene and a
// back-end draws it. Nothing here points at a scene object.

struct MeshDraw {
  std::shared_ptr<Mesh> mesh;
  glm::mat4 world{1.0f};
  Material material;
  int layer = 0;
  bool outline = false;
  Color outline_color = Color::White();
  float outline_width = 0;  // pixels on screen
};

struct CameraView {
  glm::mat4 view{1.0f};
  glm::mat4 projection{1.0f};
  glm::vec3 position{0.0f};
  glm::vec3 forward{0.0f, 0.0f, 1.0f};
  bool orthographic = false;
  Rect viewport;            // pixels, origin bottom-left
  bool clear_color = true;  // false: keep what earlier cameras drew
  bool clear_depth = true;
  Color background = Color::Black();
  std::uint32_t culling_mask = 0xFFFFFFFFu;  // render layers drawn
  bool over_ui = false;                      // drawn after the UI
};

// One key light shining along `direction`, light from all sides (`ambient` from above,
// `ground` from below), a fill from the opposite side, a rim on the edges, and whether the
// key casts shadows.
struct DirectionalLight {
  glm::vec3 direction{0.3f, -1.0f, 0.45f};
  Color color = Color::White();  // times the intensity
  Color ambient = Color::Hex(0xB8C4D8);
  Color ground = Color::Hex(0xB8C4D8);
  Color fill = Color::Black();
  Color rim = Color::Black();
  bool shadows = false;
};

struct RenderFrame {
  int width = 0;
  int height = 0;
  Color background = Color::Black();  // where no camera clears
  std::vector<CameraView> cameras;    // in drawing order (those over the UI after it)
  std::vector<MeshDraw> meshes;       // each camera draws those on its layers
  DirectionalLight light;
  const UiRenderList* ui = nullptr;  // over every camera, except over-UI ones below its overlay part
};

}  // namespace engine
