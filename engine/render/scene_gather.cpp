/*
 * Turns the live scene into the plain data of a `RenderFrame`. Cameras come first, then one walk
 * over the scene's roots picks up the light and the mesh draws. Values are appended to the frame
 * and nothing is cleared here, so the caller must pass one whose camera and mesh lists are already
 * empty. With no light found, `frame.light` stays as the caller set it.
 */
#include "engine/render/scene_gather.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/render/cameras.h"
#include "engine/render/light.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/outline.h"

namespace engine {

namespace {

CameraView ViewOf(const Camera& camera) {
  CameraView view;
  view.view = camera.viewMatrix();
  view.projection = camera.projectionMatrix();
  view.position = camera.transform().position();
  view.forward = camera.transform().forward();
  view.orthographic = camera.orthographic();
  view.viewport = {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  // The two tests together give three cases: `kSolidColor` clears colour and depth, `kDepth`
  // clears depth only, and `kNothing` clears neither.
  view.clear_color = camera.clearFlags() == Camera::ClearFlags::kSolidColor;
  view.clear_depth = camera.clearFlags() != Camera::ClearFlags::kNothing;
  view.background = camera.backgroundColor();
  view.culling_mask = camera.cullingMask();
  view.over_ui = camera.overUi();
  return view;
}

}  // namespace

void GatherScene(Runtime& runtime, RenderFrame& frame) {
  if (Cameras* cameras = runtime.Find<Cameras>()) {
    for (Camera* camera : cameras->all()) {
      if (camera->isActiveAndEnabled()) frame.cameras.push_back(ViewOf(*camera));
    }
  }
  // Once a light is taken, later roots are no longer searched for one, so root order decides which
  // light wins.
  bool lit = false;
  for (GameObject* root : runtime.scene().roots()) {
    if (!lit) {
      if (Light* light = root->GetComponentInChildren<Light>();
          light != nullptr && light->isActiveAndEnabled()) {
        frame.light.direction = light->transform().forward();
        // Intensity scales red, green and blue; the factor of 1 leaves alpha alone.
        frame.light.color =
            light->color() * Color{light->intensity(), light->intensity(), light->intensity(), 1};
        frame.light.ambient = light->ambient();
        // A light without a ground colour uses its ambient one, which makes the light from below
        // match that from above.
        frame.light.ground = light->ground().value_or(light->ambient());
        frame.light.fill = light->fill();
        frame.light.rim = light->rim();
        frame.light.shadows = light->shadows();
        lit = true;
      }
    }
    for (MeshRenderer* renderer : root->GetComponentsInChildren<MeshRenderer>()) {
      if (!renderer->isActiveAndEnabled()) continue;
      MeshFilter* filter = renderer->GetComponent<MeshFilter>();
      // A renderer needs a filter on the same object and a mesh in it; otherwise it is skipped.
      if (filter == nullptr || !filter->mesh()) continue;
      MeshDraw draw;
      draw.mesh = filter->mesh();
      draw.world = renderer->worldMatrix();
      draw.material = renderer->material();
      draw.layer = renderer->layer();
      if (const Outline* outline = renderer->activeOutline()) {
        draw.outline = true;
        draw.outline_color = outline->color();
        draw.outline_width = outline->width();
      }
      frame.meshes.push_back(std::move(draw));
    }
  }
}

}  // namespace engine
