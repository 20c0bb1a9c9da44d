#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/texture.h"
#include "engine/core/color.h"
#include "engine/core/headless_driver.h"
#include "engine/platform/desktop_window.h"
#include "engine/render/mesh.h"

namespace glint_test {

// A real window (under Xvfb when there is no display) on a headless driver, 750x1000 so
// one canvas unit is one pixel: tests build a scene, call Draw() and read pixels back.
// Skips when there is no display or no OpenGL 3.3.
class GlFixture : public ::testing::Test {
 protected:
  static constexpr int kWidth = 750;
  static constexpr int kHeight = 1000;

  GlFixture() : driver(Options()) {}

  void SetUp() override;
  // Opens the window; false (the test skips) without a display or GL.
  bool OpenWindow(bool gles = false);
  // Draws one frame with the renderer and returns what is on screen.
  engine::Texture Draw();
  static engine::Color At(const engine::Texture& picture, int x, int y);
  static engine::RuntimeOptions Options();

  engine::HeadlessDriver driver;
  engine::DesktopWindow* window = nullptr;
};

}  // namespace glint_test
