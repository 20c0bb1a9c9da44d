#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/assets/texture.h"
#include "engine/core/color.h"
#include "engine/core/rect.h"
#include "engine/render/mesh.h"

namespace engine {

struct UiDrawList;

// Everything one frame draws, as plain data: the renderer fills it from the scene and a
// back-end draws it. Nothing here points into the scene, so a back-end never sees an object.

// How a surface answers light: base colour (times the texture when there is one) and the
// weights of the ambient, diffuse and specular terms.
struct SurfaceData {
  Color color = Color::White();
  std::shared_ptr<Texture> texture;
  float ambient = 1.0f;
  float diffuse = 1.0f;
  float specular = 0.2f;
  float shininess = 24.0f;
  bool lit = true;
};

struct MeshDraw {
  std::shared_ptr<Mesh> mesh;
  glm::mat4 world{1.0f};
  SurfaceData surface;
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
  Rect viewport;  // pixels, origin bottom-left
  bool clear_color = true;  // false: clear depth only, keep what earlier cameras drew
  Color background = Color::Black();
  float depth = 0;  // cameras draw in increasing depth
};

// One sun: `direction` points from the light into the scene.
struct DirectionalLight {
  glm::vec3 direction{-0.35f, -1.0f, 0.45f};
  Color color{0.85f, 0.85f, 0.82f, 1.0f};
  Color ambient{0.42f, 0.42f, 0.46f, 1.0f};
};

struct RenderFrame {
  int width = 0;
  int height = 0;
  Color background = Color::Black();  // behind everything when no camera clears
  std::vector<CameraView> cameras;   // in drawing order
  std::vector<MeshDraw> meshes;      // every camera draws all of them
  DirectionalLight light;
  const UiDrawList* ui = nullptr;    // drawn last, over every camera
};

}  // namespace engine
