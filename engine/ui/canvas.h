#pragma once

#include <glm/vec2.hpp>

#include "engine/core/component.h"

namespace engine {

template <class T>
class ComponentType;

class RectTransform;
class UiSystem;

// The root of the UI, on a scene-root object with a rect transform. It lays the UI out in
// design units: 750 wide, as tall as the screen's aspect ratio makes it, one unit being
// screen width / 750 pixels. Its rect fills the screen (size delta = design size, pivot at
// the centre), and world space below it is screen pixels with the origin at the
// bottom-left. It follows changes of engine::Screen.
class Canvas : public Component {
 public:
  static void Describe(ComponentType<Canvas>& type);

  static constexpr float kDesignWidth = 750;

  static glm::vec2 DesignSizeFor(int screen_width, int screen_height);
  // Screen pixels per design unit.
  static float ScaleFor(int screen_width);

  // An overlay canvas (a host's adverts and dialogs) draws after every other canvas and after
  // the cameras drawn over the UI, and is hit first, so nothing the game draws shows through it.
  bool overlay() const { return overlay_; }
  void SetOverlay(bool overlay) { overlay_ = overlay; }

  glm::vec2 designSize() const { return design_size_; }
  float scaleFactor() const { return scale_; }

  // Design units measured from the canvas's bottom-left corner, and back.
  glm::vec2 ScreenToCanvasPoint(glm::vec2 screen_point) const;
  glm::vec2 CanvasToScreenPoint(glm::vec2 canvas_point) const;

  // Lays the root out for the current screen size; the UI system calls it when that changes.
  void Refresh();
  bool MatchesScreen() const;
  RectTransform& rectTransform() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  UiSystem* ui_ = nullptr;
  glm::vec2 design_size_{kDesignWidth, kDesignWidth};
  float scale_ = 1;
  bool overlay_ = false;
  int screen_width_ = 0;
  int screen_height_ = 0;
};

}  // namespace engine
