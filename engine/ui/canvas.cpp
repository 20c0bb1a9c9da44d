/*
 * Gives the canvas a fixed design width and the screen's proportions, then scales and centres it
 * to cover the screen. Awake does this through Refresh before it registers with the UI system, and
 * OnDestroy takes the registration back. MatchesScreen compares the size stored by the last
 * Refresh with the present one.
 */
#include "engine/ui/canvas.h"

#include <cassert>

#include "engine/assets/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/ui/ui_system.h"

namespace engine {

void Canvas::Describe(ComponentType<Canvas>& type) { type.Name("Canvas"); }

glm::vec2 Canvas::DesignSizeFor(int screen_width, int screen_height) {
  // A screen without area gets a square, which avoids a division by zero.
  if (screen_width <= 0 || screen_height <= 0) return {kDesignWidth, kDesignWidth};
  // A 1000 x 500 screen gives a height of half the design width.
  return {kDesignWidth, kDesignWidth * static_cast<float>(screen_height) / static_cast<float>(screen_width)};
}

float Canvas::ScaleFor(int screen_width) { return screen_width > 0 ? screen_width / kDesignWidth : 1.0f; }

RectTransform& Canvas::rectTransform() const {
  RectTransform* rt = gameObject().rectTransform();
  assert(rt != nullptr && "a Canvas needs an object made with a rect transform");
  return *rt;
}

void Canvas::Awake() {
  if (gameObject().rectTransform() == nullptr) {
    Log::Error("Canvas on '{}': the object has no rect transform, the UI below it is not laid out", name());
    return;
  }
  Refresh();
  ui_ = &runtime().Get<UiSystem>();
  ui_->AddCanvas(this);
}

void Canvas::OnDestroy() {
  // Awake returns before it registers when there is no rect transform, hence the test.
  if (ui_ != nullptr) ui_->RemoveCanvas(this);
}

bool Canvas::MatchesScreen() const {
  return screen_width_ == Screen::width() && screen_height_ == Screen::height();
}

void Canvas::Refresh() {
  RectTransform* rt = gameObject().rectTransform();
  if (rt == nullptr) return;
  screen_width_ = Screen::width();
  screen_height_ = Screen::height();
  design_size_ = DesignSizeFor(screen_width_, screen_height_);
  scale_ = ScaleFor(screen_width_);
  rt->SetAnchorMin({0.5f, 0.5f});
  rt->SetAnchorMax({0.5f, 0.5f});
  rt->SetPivot({0.5f, 0.5f});
  rt->SetSizeDelta(design_size_);
  rt->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  rt->SetLocalScale({scale_, scale_, 1.0f});
  // With the pivot in the centre, half the screen size puts the lower left corner at the origin.
  rt->SetLocalPosition({screen_width_ * 0.5f, screen_height_ * 0.5f, 0.0f});
}

// Only the scale differs, as both spaces start at the same corner.
glm::vec2 Canvas::ScreenToCanvasPoint(glm::vec2 screen_point) const { return screen_point / scale_; }

glm::vec2 Canvas::CanvasToScreenPoint(glm::vec2 canvas_point) const { return canvas_point * scale_; }

}  // namespace engine
