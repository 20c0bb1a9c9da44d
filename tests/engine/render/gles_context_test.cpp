/*
 * Opens a 64x64 OpenGL ES 3.0 window, checks that the shaders build there, then draws a box and a
 * UI image and reads the pixels back. Log capture starts before the window opens, so shader
 * messages raised during start-up are counted too.
 */
#include <gtest/gtest.h>

#include "engine/core/headless_driver.h"
#include "engine/core/log.h"
#include "engine/platform/desktop_window.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_render_backend.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "support/required_device.h"
#include "support/virtual_display.h"

namespace {

// The shaders must also build where a phone would run them. Mesa offers ES 3.0 contexts
// beside desktop ones, so the same sources are built there too.
TEST(GlesContext, ShadersBuildAndAFrameDraws) {
  std::string why;
  GLINT_REQUIRE_DEVICE(glint_test::EnsureDisplay(why), "no X display: " << why);
  engine::HeadlessDriver driver;
  engine::LogCapture log;
  engine::WindowOptions options;
  options.width = 64;
  options.height = 64;
  options.audio = false;
  options.gles = true;
  auto& window = driver.runtime().Get<engine::DesktopWindow>();
  bool opened = window.Open(options);
  // A shader failure can also make Open return false. Letting it past this requirement makes the
  // test fail at the next check instead of being taken for a missing device.
  GLINT_REQUIRE_DEVICE(opened || log.Count("shader") > 0, "no OpenGL ES 3.0 context here");
  EXPECT_TRUE(opened);
  EXPECT_EQ(log.Count("shader"), 0) << (log.lines().empty() ? "" : log.lines().back().text);
  ASSERT_NE(window.backend(), nullptr);
  // Stops here on a broken backend, as the drawing and ReadPixels below need a working one.
  ASSERT_TRUE(window.backend()->ok()) << window.backend()->error();

  // And a frame draws there: a lit box and a UI image.
  engine::GameObject* eye = driver.scene().CreateObject("camera");
  eye->transform().SetPosition({0, 0, -10});
  auto* camera = eye->AddComponent<engine::Camera>();
  camera->SetOrthographic(true);
  camera->SetBackgroundColor(engine::Color::Black());
  engine::GameObject* box = driver.scene().CreateObject("box");
  box->AddComponent<engine::MeshFilter>()->SetMesh(
      std::make_shared<engine::Mesh>(engine::shapes::Box(glm::vec3(20))));
  box->AddComponent<engine::MeshRenderer>()->material().color = engine::Color::Hex(0x00FF00);
  engine::GameObject* ui = driver.scene().CreateObject("ui", nullptr, true);
  ui->AddComponent<engine::Canvas>();
  engine::GameObject* corner = ui->CreateChild("corner", true);
  corner->rectTransform()->SetAnchorMin({0, 0});
  corner->rectTransform()->SetAnchorMax({0, 0});
  corner->rectTransform()->SetPivot({0, 0});
  // With anchors and pivot at the corner and no position set, the image starts at the bottom-left,
  // under the sample at (2, 2).
  corner->rectTransform()->SetSizeDelta({100, 100});
  corner->AddComponent<engine::Image>()->SetColor(engine::Color::Hex(0xFF0000));
  driver.runtime().Get<engine::Renderer>().Draw();
  engine::Texture picture = window.backend()->ReadPixels();
  ASSERT_EQ(picture.width, 64);
  // Four bytes per pixel, row by row, with the width asserted above as stride: (2, 2) starts at
  // byte (2 * 64 + 2) * 4 = 520. Index 0 is red and 1 is green.
  auto at = [&](int x, int y) { return &picture.pixels[(static_cast<std::size_t>(y) * 64 + x) * 4]; };
  EXPECT_GT(at(32, 32)[1], 100) << "the box";
  EXPECT_GT(at(2, 2)[0], 200) << "the image";
  EXPECT_EQ(log.Count(engine::LogLevel::kError), 0);
}

}  // namespace
