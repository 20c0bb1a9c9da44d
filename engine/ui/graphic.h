#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <memory>

#include "engine/assets/texture.h"
#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/rect.h"
#include "engine/ui/ui_mesh.h"
#include "engine/ui/ui_render_list.h"

namespace engine {

template <class T>
class ComponentType;

class RectTransform;
class TextMeasurer;

// Where and how a graphic is drawn this time: built by the UI system's walk.
struct UiDrawState {
  glm::mat4 world{1.0f};  // the graphic's local space to screen pixels
  float alpha = 1;        // product of the enclosing canvas groups' alpha
  bool clipped = false;
  Rect clip;  // screen pixels, valid when clipped
  const TextMeasurer* measurer = nullptr;
};

// Base of everything the UI draws: a colour and whether it takes pointer hits. Lives on an
// object with a rect transform under a Canvas; its rect is the rect transform's rect.
class Graphic : public Component {
 public:
  static void Describe(ComponentType<Graphic>& type);

  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  // False lets pointer hits pass through to whatever lies behind.
  bool raycastTarget() const { return raycast_target_; }
  void SetRaycastTarget(bool value) { raycast_target_ = value; }
  // Multiplier set by a selectable's colour transition, kept apart from color() so a tint
  // and a fade of the colour do not overwrite each other.
  Color stateTint() const { return state_tint_; }
  void SetStateTint(Color tint) { state_tint_ = tint; }

  // Colour as drawn under canvas groups of the given alpha.
  Color DrawColor(float group_alpha) const;
  // nullptr when the object has no rect transform (then nothing is drawn).
  RectTransform* rectTransform() const;

  // The triangles to draw, in local rect space. The base draws the whole rect.
  virtual void PopulateMesh(UiMesh& mesh) const;
  virtual std::shared_ptr<Texture> mainTexture() const { return nullptr; }
  // Called for points inside the rect (local space); false lets the hit pass through.
  virtual bool HitTest(glm::vec2 local_point) const {
    (void)local_point;
    return true;
  }
  // Appends this graphic's items to the render list; the base sends PopulateMesh's triangles.
  virtual void AppendDrawItems(UiRenderList& list, const UiDrawState& state);

 protected:
  Graphic() = default;

  Color color_ = Color::White();
  bool raycast_target_ = true;

 private:
  Color state_tint_ = Color::White();
};

// Appends `mesh` (local space) as one geometry item, transformed to pixels by state.world.
void AppendMesh(UiRenderList& list, const UiMesh& mesh, const UiDrawState& state, Color color,
                std::shared_ptr<Texture> texture, Graphic* source);

// The screen-pixel bounding box of a local rect under `world`.
Rect ScreenBounds(const glm::mat4& world, const Rect& local);
// Pixels per local unit along x under `world`.
float PixelScale(const glm::mat4& world);

}  // namespace engine
