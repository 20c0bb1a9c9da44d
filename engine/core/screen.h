#pragma once

#include "engine/core/rect.h"

namespace engine {

// The game's screen in pixels. The safe area excludes the notch at the top; its origin
// is the bottom-left like every screen coordinate.
class Screen {
 public:
  static int width();
  static int height();
  static float dpi();
  static Rect safeArea();
  static int notch();

  // The runtime sets these from the command line; tests and the window back-end may too.
  static void Set(int width, int height, int notch = 0);
  static void SetDpi(float dpi);
};

}  // namespace engine
