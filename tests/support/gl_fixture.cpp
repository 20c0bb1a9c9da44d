#include "support/gl_fixture.h"

#include "engine/render/renderer.h"
#include "engine/render/gl/gl_render_backend.h"
#include "support/virtual_display.h"

namespace glint_test {

engine::RuntimeOptions GlFixture::Options() {
  engine::RuntimeOptions options;
  options.width = kWidth;
  options.height = kHeight;
  return options;
}

void GlFixture::SetUp() {
  std::string why;
  if (!EnsureDisplay(why)) GTEST_SKIP() << "no X display: " << why;
  engine::WindowOptions options;
  options.width = kWidth;
  options.height = kHeight;
  options.vsync = false;
  options.audio = false;
  window = &driver.runtime().Get<engine::DesktopWindow>();
  if (!window->Open(options)) GTEST_SKIP() << "no OpenGL 3.3 window here (see the log)";
}

engine::Texture GlFixture::Draw() {
  driver.runtime().Get<engine::Renderer>().Draw();
  return window->backend()->ReadPixels();
}

engine::Color GlFixture::At(const engine::Texture& picture, int x, int y) {
  const std::uint8_t* p = &picture.pixels[(static_cast<std::size_t>(y) * picture.width + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

}  // namespace glint_test
