/*
 * Keeps one process-wide set of screen measurements, which Set bounds and the getters read.
 */
#include "engine/core/screen.h"

#include <algorithm>

namespace engine {

namespace {
struct ScreenState {
  int width = 450;
  int height = 800;
  int notch = 0;
  float dpi = 160;
};
ScreenState state;
}  // namespace

int Screen::width() { return state.width; }
int Screen::height() { return state.height; }
float Screen::dpi() { return state.dpi; }
int Screen::notch() { return state.notch; }

Rect Screen::safeArea() {
  // Set bounds the notch only from below, so it is clamped to the height here: 800 with a notch of
  // 50 leaves 750, and a notch of 900 leaves 0.
  float top = static_cast<float>(std::clamp(state.notch, 0, state.height));
  return {0.0f, 0.0f, static_cast<float>(state.width), static_cast<float>(state.height) - top};
}

void Screen::Set(int width, int height, int notch) {
  state.width = std::max(1, width);
  state.height = std::max(1, height);
  state.notch = std::max(0, notch);
}

void Screen::SetDpi(float dpi) { state.dpi = dpi; }

}  // namespace engine
