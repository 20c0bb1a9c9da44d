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

// A small real window (under Xvfb when there is no display) on a headless driver: tests
// build a scene or feed the renderer, call Draw() and read pixels back. Skips when there is
// no display or no OpenGL 3.3.
class GlFixture : public ::testing::Test {
 protected:
  static constexpr int kWidth = 200;
  static constexpr int kHeight = 200;

  void SetUp() override;
  // Draws one frame with the renderer and returns what is on screen.
  engine::Texture Draw();
  static engine::Color At(const engine::Texture& picture, int x, int y);
  static std::string AssetRoot();

  engine::HeadlessDriver driver;
  engine::DesktopWindow* window = nullptr;
};

// An axis-aligned cube with flat faces, `size` across, centred on the origin.
std::shared_ptr<engine::Mesh> CubeMesh(float size);

}  // namespace glint_test
