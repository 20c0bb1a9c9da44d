/*
 * Opens a window on the fixture's driver, draws a frame and reads its colours back. SetUp has to
 * succeed before Draw, which goes through the window that OpenWindow stores; without a display
 * that pointer stays null and the test fails.
 */
#include "support/gl_fixture.h"

#include <cstdio>

#include "engine/render/gl/gl_render_backend.h"
#include "engine/render/renderer.h"
#include "support/required_device.h"
#include "support/virtual_display.h"

namespace glint_test {

engine::RuntimeOptions GlFixture::Options() {
  engine::RuntimeOptions options;
  options.width = kWidth;
  options.height = kHeight;
  return options;
}

void GlFixture::SetUp() {
  GLINT_REQUIRE_DEVICE(OpenWindow(), "no X display or no OpenGL 3.3 window here (see the log)");
}

bool GlFixture::OpenWindow(bool gles) {
  std::string why;
  if (!EnsureDisplay(why)) {
    std::fprintf(stderr, "no X display: %s\n", why.c_str());
    return false;
  }
  engine::WindowOptions options;
  options.gles = gles;
  options.width = kWidth;
  options.height = kHeight;
  options.vsync = false;
  options.audio = false;
  window = &driver.runtime().Get<engine::DesktopWindow>();
  return window->Open(options);
}

engine::Texture GlFixture::Draw() {
  driver.runtime().Get<engine::Renderer>().Draw();
  return window->backend()->ReadPixels();
}

engine::Color GlFixture::At(const engine::Texture& picture, int x, int y) {
  // Pixels are stored row by row, four bytes each: at width 750, x 2 and y 1 start at byte 752 * 4
  // = 3008. The point must lie inside the picture.
  const std::uint8_t* p = &picture.pixels[(static_cast<std::size_t>(y) * picture.width + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

}  // namespace glint_test
