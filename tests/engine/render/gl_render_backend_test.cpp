/*
 * Feeds hand-built cameras, meshes and UI quads to the renderer through a contributor, draws a
 * frame and checks single pixels and draw-call counts. Nothing goes through scene objects, so the
 * place of an expected colour follows from the numbers in the test. The contributors capture
 * locals by reference, so the meshes and textures they use have to stay alive until the frame is
 * drawn.
 */
#include "engine/render/gl/gl_render_backend.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/renderer.h"
#include "support/gl_fixture.h"

namespace {

using engine::Color;

// One world unit is one pixel: an orthographic camera of half-height 100 over 200x200.
engine::CameraView PixelCamera() {
  // The 200-unit span over 200 pixels adds 100 to each coordinate: world (-50, 50) is pixel (50,
  // 150), with y counted upwards.
  engine::CameraView camera;
  camera.position = {0, 0, 10};
  camera.forward = {0, 0, -1};
  camera.orthographic = true;
  camera.view = glm::lookAt(camera.position, glm::vec3(0), glm::vec3(0, 1, 0));
  camera.projection = glm::ortho(-100.0f, 100.0f, -100.0f, 100.0f, 0.1f, 100.0f);
  camera.viewport = {0, 0, 200, 200};
  camera.background = Color::Hex(0x202040);
  return camera;
}

std::shared_ptr<engine::Texture> RedWhite() {
  auto texture = std::make_shared<engine::Texture>();
  texture->path = "test/red_white";
  texture->width = 2;
  texture->height = 1;
  // Four bytes per pixel, red first and alpha last, so width * height * 4 = 8 bytes have to be
  // here.
  texture->pixels = {255, 0, 0, 255, 255, 255, 255, 255};
  return texture;
}

class GlRenderBackendTest : public glint_test::GlFixture {
 protected:
  engine::Renderer& renderer() { return driver.runtime().Get<engine::Renderer>(); }
};

TEST_F(GlRenderBackendTest, DrawsLitMeshesOutlinesAndUiWithClipping) {
  auto cube = glint_test::CubeMesh(40);
  auto texture = RedWhite();
  renderer().light().direction = {0, 0, -1};  // straight from the camera
  renderer().AddContributor([&](engine::RenderFrame& frame, engine::UiDrawList& ui) {
    frame.cameras.push_back(PixelCamera());
    engine::MeshDraw red;
    red.mesh = cube;
    // A 40-unit cube centred here covers pixels 30..70 by 130..170; the green one below covers
    // 130..170 by 130..170.
    red.world = glm::translate(glm::mat4(1), glm::vec3(-50, 50, 0));
    red.surface.color = Color::Hex(0xE02020);
    frame.meshes.push_back(red);
    engine::MeshDraw green = red;
    green.world = glm::translate(glm::mat4(1), glm::vec3(50, 50, 0));
    green.surface.color = Color::Hex(0x20C020);
    green.outline = true;
    green.outline_color = Color::Hex(0xFFFF00);
    green.outline_width = 4;
    frame.meshes.push_back(green);

    ui.AddQuad({10, 10, 40, 40}, {0, 0, 1, 1}, Color::White(), texture);
    ui.AddQuad({60, 10, 40, 40}, {0, 0, 1, 1}, Color(0, 1, 0, 0.5f), nullptr);
    // The quad spans x 110..190 but its clip rect spans 120..160, so 115 and 170 fall on clipped
    // parts and 140 on the part that is left.
    ui.AddQuad({110, 10, 80, 40}, {0, 0, 1, 1}, Color::White(), nullptr, engine::Rect{120, 0, 40, 200});
  });
  engine::Texture picture = Draw();
  ASSERT_EQ(picture.width, 200);

  Color red = At(picture, 50, 150);
  EXPECT_GT(red.r, 0.8f);
  EXPECT_LT(red.g, 0.4f);
  Color green = At(picture, 150, 150);
  EXPECT_GT(green.g, 0.7f);
  EXPECT_LT(green.r, 0.4f);
  Color outline = At(picture, 172, 150);  // 2 px outside the green cube's edge
  EXPECT_GT(outline.r, 0.9f);
  EXPECT_GT(outline.g, 0.9f);
  EXPECT_LT(outline.b, 0.2f);
  Color plain_edge = At(picture, 72, 150);  // the red cube has no outline
  EXPECT_NEAR(plain_edge.b, 0x40 / 255.0f, 0.02f);

  EXPECT_GT(At(picture, 15, 30).r, 0.95f);  // the texture's red half
  EXPECT_LT(At(picture, 15, 30).g, 0.05f);
  EXPECT_GT(At(picture, 45, 30).g, 0.95f);  // and its white half
  Color blended = At(picture, 80, 30);      // half green over the background
  // g = 0.5 * 1 + 0.5 * 0.125 = 0.56, and b = 0.5 * 0.25 = 0.13.
  EXPECT_NEAR(blended.g, 0.5f + 0.5f * 0x20 / 255.0f, 0.03f);
  EXPECT_NEAR(blended.b, 0.5f * 0x40 / 255.0f, 0.03f);
  EXPECT_LT(At(picture, 115, 30).g, 0.2f) << "clipped away";
  EXPECT_GT(At(picture, 140, 30).g, 0.95f);
  EXPECT_LT(At(picture, 170, 30).g, 0.2f) << "clipped away";

  // 2 meshes + outline, and three UI batches (texture, plain, clipped plain).
  EXPECT_EQ(renderer().stats().draw_calls, 6);
}

TEST_F(GlRenderBackendTest, BatchesConsecutiveQuadsAndDepthOrdersMeshes) {
  auto cube = glint_test::CubeMesh(40);
  renderer().AddContributor([&](engine::RenderFrame& frame, engine::UiDrawList& ui) {
    frame.cameras.push_back(PixelCamera());
    // The far cube is given last but must stay behind the near one.
    engine::MeshDraw near;
    near.mesh = cube;
    near.world = glm::translate(glm::mat4(1), glm::vec3(0, 0, 5));
    near.surface.color = Color::Hex(0x0000FF);
    near.surface.lit = false;
    engine::MeshDraw far = near;
    // Pixels 90..130, against 80..120 for the near cube: x 105 lies in both and shows which one
    // wins, 125 in this one alone.
    far.world = glm::translate(glm::mat4(1), glm::vec3(10, 0, -5));
    far.surface.color = Color::Hex(0xFF0000);
    frame.meshes = {near, far};
    // The same texture and clip state across neighbouring quads let all twenty share a batch,
    // which leaves two of the three draw calls for the cubes.
    for (int i = 0; i < 20; ++i) ui.AddQuad({i * 10.0f, 190, 8, 8}, {0, 0, 1, 1}, Color::White(), nullptr);
  });
  engine::Texture picture = Draw();
  EXPECT_GT(At(picture, 105, 100).b, 0.95f) << "the nearer cube covers the farther";
  EXPECT_GT(At(picture, 125, 100).r, 0.95f);
  EXPECT_EQ(renderer().stats().ui_batches, 1);
  EXPECT_EQ(renderer().stats().draw_calls, 3);
}

}  // namespace
