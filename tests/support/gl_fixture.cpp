#include "support/gl_fixture.h"

#include <cstdlib>

#include "engine/render/renderer.h"
#include "engine/render/gl/gl_render_backend.h"
#include "support/virtual_display.h"

namespace glint_test {

std::string GlFixture::AssetRoot() {
  const char* build = std::getenv("GLINT_BUILD_DIR");
  return std::string(build != nullptr ? build : ".") + "/assets";
}

void GlFixture::SetUp() {
  std::string why;
  if (!EnsureDisplay(why)) GTEST_SKIP() << "no X display: " << why;
  engine::WindowOptions options;
  options.width = kWidth;
  options.height = kHeight;
  options.vsync = false;
  options.audio = false;
  options.asset_root = AssetRoot();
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

std::shared_ptr<engine::Mesh> CubeMesh(float size) {
  auto mesh = std::make_shared<engine::Mesh>();
  mesh->name = "cube";
  float h = size * 0.5f;
  const glm::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const glm::vec3& n : normals) {
    glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
    glm::vec3 v = glm::cross(n, u);
    auto base = static_cast<std::uint32_t>(mesh->positions.size());
    const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const glm::vec2& c : corners) {
      mesh->positions.push_back((n + u * c.x + v * c.y) * h);
      mesh->normals.push_back(n);
      mesh->uvs.push_back((c + 1.0f) * 0.5f);
    }
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh->indices.push_back(base + i);
  }
  return mesh;
}

}  // namespace glint_test
