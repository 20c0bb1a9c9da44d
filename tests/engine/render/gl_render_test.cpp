/*
 * Renders small scenes through the engine's driver, reads each frame back as a texture, and checks
 * single pixels and the renderer's counters. The fixture sets up an orthographic camera, a light
 * and a canvas; a test adds boxes and UI nodes to them, calls Draw, and probes the result with At
 * and Near. A world point (x, y) lands on pixel (kWidth / 2 + x, kHeight / 2 + y), while UI nodes
 * are placed from the bottom-left corner, with y up in both. The counters describe the latest
 * Draw, so a test must read them before it draws again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/outline.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "support/gl_fixture.h"

namespace {

using engine::Color;
using engine::GameObject;

// The glass check works out its expected blend from these channels, 0x20 green and 0x40 blue.
constexpr unsigned kBackground = 0x202040;

// A picture whose every pixel comes from `paint(x, y)` (y up).
std::shared_ptr<engine::Sprite> Painted(int w, int h, glm::vec4 border,
                                        unsigned (*paint)(int, int, int, int)) {
  auto texture = std::make_shared<engine::Texture>();
  texture->width = w;
  texture->height = h;
  // Rows are appended from y = 0, so the first row in memory is the bottom one.
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // The casts below keep the low byte of each shift, so 0xFF8000 is stored as 255, 128, 0,
      // followed by an opaque alpha.
      unsigned rgb = paint(x, y, w, h);
      texture->pixels.insert(texture->pixels.end(),
                             {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                              static_cast<std::uint8_t>(rgb), 255});
    }
  }
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->texture = texture;
  // The sprite takes in the whole picture, measured in its own pixels; the border is in the same
  // unit, and {} leaves no frame.
  sprite->rect = {0, 0, static_cast<float>(w), static_cast<float>(h)};
  sprite->border = border;
  return sprite;
}

// The camera, the sun and the canvas are found again by tests that change them, by name or through
// ui_root, so renaming one here breaks those lookups.
class GlRenderTest : public glint_test::GlFixture {
 protected:
  void SetUp() override {
    GlFixture::SetUp();
    // A skip in the base SetUp only returns from that function, so this one has to stop by itself
    // before it touches the driver.
    if (IsSkipped()) return;
    GameObject* eye = driver.scene().CreateObject("camera");
    // The unrotated camera looks along +z, so a larger z is farther away. With the clip planes
    // below it sees z from -299 to 700.
    eye->transform().SetPosition({0, 0, -300});
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    // The size is half the visible height: kHeight / 2 makes the view kHeight units tall.
    camera->SetOrthographicSize(kHeight / 2.0f);  // one world unit is one pixel
    camera->SetClipPlanes(1, 1000);
    camera->SetBackgroundColor(Color::Hex(kBackground));
    // From above the camera's left shoulder, so fronts are lit without a blinding highlight.
    GameObject* sun = driver.scene().CreateObject("sun");
    sun->transform().SetEulerAngles({30, 30, 0});
    sun->AddComponent<engine::Light>();

    ui_root = driver.scene().CreateObject("ui", nullptr, true);
    ui_root->AddComponent<engine::Canvas>();
  }

  // `at` is the centre and `size` the edge length, so a box reaches size / 2 to each side. Each
  // call makes a mesh of its own; a test that wants instancing has to share one mesh itself, as
  // the batching test does.
  GameObject* Box(const char* name, glm::vec3 at, float size, unsigned rgb) {
    GameObject* box = driver.scene().CreateObject(name);
    box->transform().SetPosition(at);
    box->AddComponent<engine::MeshFilter>()->SetMesh(
        std::make_shared<engine::Mesh>(engine::shapes::Box(glm::vec3(size))));
    box->AddComponent<engine::MeshRenderer>()->material().color = Color::Hex(rgb);
    return box;
  }

  // A rect at `min` (pixels from the bottom-left) of `size` under `parent` (the canvas).
  GameObject* Node(const char* name, glm::vec2 min, glm::vec2 size, GameObject* parent = nullptr) {
    GameObject* node = (parent != nullptr ? parent : ui_root)->CreateChild(name, true);
    auto* rt = node->rectTransform();
    // With both anchors and the pivot at zero, the anchored position is the offset between the two
    // bottom-left corners, and the size delta is the plain size because the anchors coincide.
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetPivot({0, 0});
    rt->SetAnchoredPosition(min);
    rt->SetSizeDelta(size);
    return node;
  }

  // Compares channel by channel and ignores alpha. The default tolerance allows about 10 steps of
  // 255.
  static bool Near(Color c, unsigned rgb, float tolerance = 0.04f) {
    Color want = Color::Hex(rgb);
    return std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance &&
           std::abs(c.b - want.b) <= tolerance;
  }

  // Stays null when the test is skipped. Node falls back to it when no parent is given.
  GameObject* ui_root = nullptr;
};

// One frame serves all the checks, so the pieces are laid out apart; anything added must keep
// clear of the pixels probed below.
TEST_F(GlRenderTest, DrawsTheSceneAndTheUiWhereTheyBelong) {
  Box("red", {-200, 250, 0}, 120, 0xE02020);     // pixels 115..235 x 690..810
  Box("blue", {-140, 310, 100}, 120, 0x2040E0);  // farther away, made later, partly behind red
  GameObject* green = Box("green", {200, 250, 0}, 120, 0x20C020);
  // Only this box gets an outline, so the red one can show that the effect does not leak to other
  // meshes.
  green->AddComponent<engine::Outline>()->SetColor(Color::Hex(0xFFFF00));

  auto red_white = Painted(2, 1, {}, [](int x, int, int, int) { return x == 0 ? 0xFF0000u : 0xFFFFFFu; });
  Node("image", {50, 50}, {200, 100})->AddComponent<engine::Image>()->SetSprite(red_white);

  // 32 px picture, 8 px black frame: a 9-slice panel keeps the frame 8 px wide at any size.
  auto framed = Painted(32, 32, {8, 8, 8, 8}, [](int x, int y, int w, int h) {
    // Black within 8 px of an edge, which leaves a white square of 16 by 16 in the middle.
    return x < 8 || y < 8 || x >= w - 8 || y >= h - 8 ? 0x000000u : 0xFFFFFFu;
  });
  auto* panel = Node("panel", {300, 50}, {300, 200})->AddComponent<engine::Image>();
  panel->SetSprite(framed);
  panel->SetType(engine::Image::Type::kSliced);

  auto* bar = Node("bar", {300, 300}, {200, 80})->AddComponent<engine::Image>();
  bar->SetColor(Color::Hex(0x00FFFF));
  bar->SetType(engine::Image::Type::kFilled);
  bar->SetFillMethod(engine::Image::FillMethod::kHorizontal);
  // Half of the 200 px is kept, starting from the left: pixels 300..400 are cyan and 400..500 show
  // the background.
  bar->SetFillAmount(0.5f);
  auto* raw = Node("raw", {550, 300}, {100, 80})->AddComponent<engine::RawImage>();
  raw->SetTexture(red_white->texture);
  raw->SetUvRect({0.5f, 0, 0.5f, 1});  // the white half only

  Node("glass", {650, 50}, {80, 80})->AddComponent<engine::Image>()->SetColor(Color{0, 1, 0, 0.5f});

  GameObject* window = Node("window", {50, 300}, {200, 100});
  window->AddComponent<engine::Image>();
  // The window's own image supplies the mask's shape but is not drawn itself, so what shows inside
  // comes from the child.
  window->AddComponent<engine::Mask>()->SetShowMaskGraphic(false);
  // Offset -40 from the window puts this at pixels 10..310, while the window covers 50..250.
  // Without clipping, the probes at x 30 and x 270 would be orange.
  Node("wide", {-40, 0}, {300, 100}, window)->AddComponent<engine::Image>()->SetColor(Color::Hex(0xFF8000));

  auto* label = Node("label", {0, 450}, {750, 100})->AddComponent<engine::Text>();
  label->SetText("中文 Glint");
  label->SetFontSize(48);
  label->SetColor(Color::Hex(0xFFFF00));

  engine::Texture picture = Draw();
  ASSERT_EQ(picture.width, kWidth);
  ASSERT_EQ(picture.height, kHeight);

  // 3D: lit colours, depth beats drawing order, the outline sits just outside its box only.
  Color red = At(picture, 175, 750);
  // Lighting shifts the box colours, so these probes use wide bounds instead of exact matches.
  EXPECT_GT(red.r, 0.7f);
  EXPECT_LT(red.g, 0.35f);
  // This pixel lies in both boxes: red covers 115..235 x 690..810 and blue 175..295 x 750..870. A
  // tolerance of 0.35 still tells them apart, as their red channels differ by about 0.75.
  EXPECT_TRUE(Near(At(picture, 200, 780), 0xE02020, 0.35f)) << "the nearer red box hides the blue one";
  EXPECT_GT(At(picture, 270, 850).b, 0.6f) << "blue shows where red does not cover it";
  EXPECT_GT(At(picture, 575, 750).g, 0.6f);
  // The green box ends at x 635 (375 + 200 + 60), so this probe is 2 px outside it.
  Color outline = At(picture, 637, 750);
  EXPECT_TRUE(Near(outline, 0xFFFF00, 0.1f)) << outline.r << " " << outline.g << " " << outline.b;
  // Three pixels right of the red box and below the blue one, which starts at y 750, so only an
  // outline could colour it.
  EXPECT_TRUE(Near(At(picture, 238, 720), kBackground)) << "no outline on the red box";
  EXPECT_TRUE(Near(At(picture, 400, 950), kBackground));

  // UI: texture halves, 9-slice frame kept 8 px wide, alpha blending, mask clipping.
  EXPECT_TRUE(Near(At(picture, 75, 100), 0xFF0000));
  // The picture's two texel centres fall on x 100 and x 200. Probing beyond them, at 75 and 225,
  // gives pure colours even if the texture is filtered linearly.
  EXPECT_TRUE(Near(At(picture, 225, 100), 0xFFFFFF));
  // The panel covers 300..600 x 50..250, so x 304, x 596 and y 246 each sit in the middle of an 8
  // px frame. x 320 is 20 px in: past that frame, but inside one stretched with the picture (8 /
  // 32 * 300 = 75).
  EXPECT_TRUE(Near(At(picture, 304, 150), 0x000000));
  EXPECT_TRUE(Near(At(picture, 596, 150), 0x000000));
  EXPECT_TRUE(Near(At(picture, 450, 246), 0x000000));
  EXPECT_TRUE(Near(At(picture, 320, 150), 0xFFFFFF)) << "a stretched frame would be 75 px wide";
  EXPECT_TRUE(Near(At(picture, 450, 150), 0xFFFFFF));
  Color glass = At(picture, 690, 90);
  // Half the glass colour plus half the background: green is 0.5 + 0.5 * 0.125 = 0.563, and blue
  // is 0.5 * 0.251 = 0.125 because the glass has none.
  EXPECT_NEAR(glass.g, 0.5f + 0.5f * 0x20 / 255.0f, 0.03f);
  EXPECT_NEAR(glass.b, 0.5f * 0x40 / 255.0f, 0.03f);
  EXPECT_TRUE(Near(At(picture, 150, 350), 0xFF8000));
  EXPECT_TRUE(Near(At(picture, 30, 350), kBackground)) << "clipped by the mask";
  EXPECT_TRUE(Near(At(picture, 270, 350), kBackground)) << "clipped by the mask";
  EXPECT_TRUE(Near(At(picture, 320, 340), 0x00FFFF));
  EXPECT_TRUE(Near(At(picture, 480, 340), kBackground)) << "half filled";
  // The middle of the raw image samples u = 0.5 + 0.5 * 0.5 = 0.75, the centre of the white texel,
  // so no red bleeds in.
  EXPECT_TRUE(Near(At(picture, 600, 340), 0xFFFFFF));

  // The label: yellow glyphs centred in its rect, nothing outside it.
  int lit = 0;
  // The extremes start crossed over, so a frame without glyphs gives a negative width and fails
  // the last check too.
  int left = kWidth;
  int right = 0;
  // The band reaches 30 px above and below the label to catch glyphs that spill out. The green
  // box's outline is yellow as well, but it lies around y 690..810, well outside.
  for (int y = 420; y < 580; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      Color c = At(picture, x, y);
      // Only pixels bright in both red and green count as glyphs; the background and the faint
      // edges of antialiased strokes are passed over.
      if (c.r < 0.6f || c.g < 0.6f) continue;
      EXPECT_LT(c.b, 0.5f);
      EXPECT_TRUE(y >= 450 && y < 550) << "glyph pixel outside the label at y " << y;
      ++lit;
      left = std::min(left, x);
      right = std::max(right, x);
    }
  }
  EXPECT_GT(lit, 400);
  EXPECT_NEAR((left + right) / 2.0f, kWidth / 2.0f, 6.0f);
  // Two full-width Chinese glyphs and the Latin word make the line about 4.4 em.
  EXPECT_NEAR(static_cast<float>(right - left), 48 * 4.4f, 48.0f);
}

TEST_F(GlRenderTest, CamerasDrawInDepthOrderOverWhatEarlierOnesLeft) {
  // The fixture's orthographic camera shows nothing here; a perspective one sees a textured
  // box, and a later camera that clears only depth draws layer 5 over it.
  driver.scene().Find("camera")->GetComponent<engine::Camera>()->SetCullingMask(0);
  // The default depth order is not relied on: this camera gets depth 1 and the next one depth 2,
  // so the crate is on screen before the overlay draws.
  GameObject* eye = driver.scene().CreateObject("perspective");
  eye->transform().SetPosition({0, 0, -1000});
  auto* near_camera = eye->AddComponent<engine::Camera>();
  near_camera->SetFieldOfView(60);
  near_camera->SetClipPlanes(500, 2000);  // the crate lands at depth ~0.55, nearer than the badge's 0.7
  near_camera->SetDepth(1);
  // Every layer but 5, while the overlay camera takes layer 5 alone. Each box is therefore drawn
  // by one camera, which the final count of 2 meshes depends on.
  near_camera->SetCullingMask(~(1u << 5));
  near_camera->SetBackgroundColor(Color::Hex(kBackground));
  GameObject* overlay_eye = driver.scene().CreateObject("overlay");
  overlay_eye->transform().SetPosition({0, 0, -300});
  auto* overlay = overlay_eye->AddComponent<engine::Camera>();
  overlay->SetOrthographic(true);
  overlay->SetOrthographicSize(kHeight / 2.0f);
  overlay->SetClipPlanes(1, 1000);
  overlay->SetDepth(2);
  // Keeps the picture drawn so far and clears only depth. The crate has left about 0.55 in the
  // depth buffer (2000 * 350 / (850 * 1500) for its front face), so without the clear the badge at
  // about 0.7 would be rejected.
  overlay->SetClearFlags(engine::Camera::ClearFlags::kDepth);
  overlay->SetCullingMask(1u << 5);

  GameObject* crate = Box("crate", {0, 0, 0}, 300, 0xFFFFFF);
  crate->GetComponent<engine::MeshRenderer>()->material().texture =
      Painted(2, 1, {}, [](int x, int, int, int) { return x == 0 ? 0xFF0000u : 0xFFFFFFu; })->texture;
  // Unlit, so the texture's red and white reach the screen unshaded and can be held to tight
  // bounds.
  crate->GetComponent<engine::MeshRenderer>()->material().unlit = true;
  Box("badge", {0, 0, 400}, 60, 0x20C020)
      ->GetComponent<engine::MeshRenderer>()
      ->SetLayer(5);  // behind the crate

  engine::Texture picture = Draw();
  // The crate's front is 850 from the eye. With the 60 degrees taken vertically, it reaches 150 /
  // 850 * 500 / tan 30°, about 153 px, to each side. Probes at 100 hit the crate and miss the
  // badge, which ends at 30; the one at 250 misses both.
  Color left = At(picture, kWidth / 2 - 100, kHeight / 2);
  Color right = At(picture, kWidth / 2 + 100, kHeight / 2);
  EXPECT_GT(left.r, 0.9f);
  EXPECT_GT(right.r, 0.9f);
  // Which half is red depends on how the face's uvs run, so only the difference is checked: green
  // is 0 in one half and 1 in the other.
  EXPECT_GT(std::abs(left.g - right.g), 0.8f) << "one half of the crate red, the other white";
  EXPECT_TRUE(Near(At(picture, kWidth / 2 + 250, kHeight / 2), kBackground))
      << "perspective: the crate is narrower";
  // The badge is lit, hence the wide tolerance. A white or red crate pixel would still fail, being
  // about 0.87 off in red.
  EXPECT_TRUE(Near(At(picture, kWidth / 2, kHeight / 2), 0x20C020, 0.5f)) << "the overlay camera draws over";
  EXPECT_GT(At(picture, kWidth / 2, kHeight / 2).g, 0.3f);
  EXPECT_EQ(driver.runtime().Get<engine::Renderer>().stats().meshes, 2);
}

TEST_F(GlRenderTest, OverUiCamerasDrawAboveTheGameUiAndBelowOverlayCanvases) {
  // Takes the model's layer away from the ordinary camera, so the model can reach the screen only
  // through the preview camera.
  driver.scene().Find("camera")->GetComponent<engine::Camera>()->SetCullingMask(~(1u << 5));
  GameObject* preview_eye = driver.scene().CreateObject("preview");
  preview_eye->transform().SetPosition({0, 0, -300});
  auto* preview = preview_eye->AddComponent<engine::Camera>();
  preview->SetOrthographic(true);
  preview->SetOrthographicSize(kHeight / 2.0f);
  preview->SetClipPlanes(1, 1000);
  preview->SetDepth(2);
  // Clearing depth alone leaves the UI already drawn around the model, which the probe at x 220
  // checks.
  preview->SetClearFlags(engine::Camera::ClearFlags::kDepth);
  preview->SetCullingMask(1u << 5);
  // Moves this camera's drawing after the ordinary canvases; by its depth alone it would still
  // come before the UI.
  preview->SetOverUi(true);
  GameObject* model = Box("model", {0, 0, 0}, 200, 0x20C020);  // pixels 275..475 x 400..600
  model->GetComponent<engine::MeshRenderer>()->SetLayer(5);
  model->GetComponent<engine::MeshRenderer>()->material().unlit = true;

  Node("window", {200, 350}, {350, 300})->AddComponent<engine::Image>()->SetColor(Color::Hex(0x808080));
  // The host's canvas, made after the game's; then a canvas the game makes later still.
  GameObject* host = driver.scene().CreateObject("host", nullptr, true);
  host->AddComponent<engine::Canvas>()->SetOverlay(true);
  auto* advert = Node("advert", {375, 300}, {300, 400}, host)->AddComponent<engine::Image>();
  advert->SetColor(Color::Hex(0x2040E0));
  GameObject* later = driver.scene().CreateObject("later", nullptr, true);
  later->AddComponent<engine::Canvas>();
  // Covers pixels 600..720 and the advert 375..675, so x 650 lies in both and x 700 in the popup
  // alone. Creation order would put the popup on top; the overlay flag has to win.
  Node("popup", {600, 450}, {120, 100}, later)->AddComponent<engine::Image>()->SetColor(Color::Hex(0xE02020));

  engine::Texture picture = Draw();
  EXPECT_TRUE(Near(At(picture, 325, 500), 0x20C020)) << "the preview model over the game's window";
  EXPECT_TRUE(Near(At(picture, 220, 500), 0x808080));
  EXPECT_TRUE(Near(At(picture, 425, 500), 0x2040E0)) << "the advert covers the preview model";
  EXPECT_TRUE(Near(At(picture, 650, 500), 0x2040E0)) << "the advert covers a canvas made after it";
  EXPECT_TRUE(Near(At(picture, 700, 500), 0xE02020));

  auto& ui = driver.runtime().Get<engine::UiSystem>();
  // Hit testing has to use the same order as drawing, or a click would go to something hidden
  // beneath the advert.
  EXPECT_EQ(ui.GraphicAt({650, 500}), advert) << "the advert is hit first, like it is drawn";
  EXPECT_EQ(&ui.GraphicAt({700, 500})->gameObject(), driver.scene().Find("later")->FindChild("popup"));
}

TEST_F(GlRenderTest, BatchesAndKeepsTextUntilItChanges) {
  // Ten boxes of one mesh in two colours are one instanced draw, each keeping its colour.
  auto shared = std::make_shared<engine::Mesh>(engine::shapes::Box(glm::vec3(40)));
  for (int i = 0; i < 10; ++i) {
    GameObject* box = driver.scene().CreateObject("box");
    // Centres run from -300 to 240 in steps of 60; at 40 wide, the boxes leave gaps of 20 and each
    // can be probed alone.
    box->transform().SetPosition({-300 + i * 60.0f, 200, 0});
    box->AddComponent<engine::MeshFilter>()->SetMesh(shared);
    box->AddComponent<engine::MeshRenderer>()->material().color =
        Color::Hex(i % 2 == 0 ? 0xFF2020 : 0x2020FF);
  }
  auto dot = Painted(4, 4, {}, [](int, int, int, int) { return 0xFFFFFFu; });
  for (int i = 0; i < 20; ++i)
    Node("dot", {i * 30.0f, 900}, {20, 20})->AddComponent<engine::Image>()->SetSprite(dot);
  auto* label = Node("label", {0, 500}, {750, 100})->AddComponent<engine::Text>();
  label->SetText("第 1 关");
  Node("caption", {0, 400}, {750, 100})->AddComponent<engine::Text>()->SetText("Level 1\n三个一组");

  engine::Texture picture = Draw();
  // Copied, because the later Draw calls produce new counts.
  engine::RenderStats first = driver.runtime().Get<engine::Renderer>().stats();
  // Boxes 0 and 1, one of each colour. If the instances shared a colour, one of the two
  // comparisons would fail.
  Color even = At(picture, kWidth / 2 - 300, kHeight / 2 + 200);
  Color odd = At(picture, kWidth / 2 - 240, kHeight / 2 + 200);
  EXPECT_GT(even.r, even.b);
  EXPECT_GT(odd.b, odd.r);
  EXPECT_EQ(first.meshes, 10);
  // The label is one line and the caption's line break makes two.
  EXPECT_EQ(first.texts_rasterised, 3) << "one per line";
  EXPECT_EQ(first.ui_batches, 2) << "twenty images of one sprite share a draw call, the labels another";
  // One instanced draw for the ten boxes plus the two UI batches.
  EXPECT_EQ(first.draw_calls, 3);

  Draw();
  EXPECT_EQ(driver.runtime().Get<engine::Renderer>().stats().texts_rasterised, 0)
      << "unchanged text is cached";
  label->SetText("第 2 关");
  Draw();
  // Text is cached line by line, so the changed label costs one line and the caption's two are
  // kept.
  EXPECT_EQ(driver.runtime().Get<engine::Renderer>().stats().texts_rasterised, 1);
}

// A mesh of parts keeps each part's vertex colour under one white material, in one draw.
TEST_F(GlRenderTest, VertexColoursPaintAMeshOfPartsInOneDraw) {
  engine::Mesh parts;
  for (float side : {-1.0f, 1.0f}) {
    engine::Mesh half = engine::shapes::Box(glm::vec3(100));
    // Taken before this half's vertices are appended, so its indices can be shifted past those
    // already there. Without the shift, the second box's triangles would point into the first.
    const auto first = static_cast<std::uint32_t>(parts.positions.size());
    for (std::size_t i = 0; i < half.positions.size(); ++i) {
      // Boxes of 100 centred at -60 and 60 cover -110..-10 and 10..110, leaving a gap of 20.
      parts.positions.push_back(half.positions[i] + glm::vec3(side * 60, 0, 0));
      parts.normals.push_back(half.normals[i]);
      parts.uvs.push_back(half.uvs[i]);
      // The right half has alpha 0 and must still show its blue below, so vertex alpha may not be
      // treated as transparency here.
      parts.colors.push_back(side < 0 ? glm::vec4(0.9f, 0.1f, 0.1f, 1) : glm::vec4(0.1f, 0.2f, 0.9f, 0));
    }
    for (std::uint32_t index : half.indices) parts.indices.push_back(first + index);
  }
  GameObject* toy = driver.scene().CreateObject("toy");
  toy->AddComponent<engine::MeshFilter>()->SetMesh(std::make_shared<engine::Mesh>(std::move(parts)));
  toy->AddComponent<engine::MeshRenderer>();

  engine::Texture picture = Draw();
  const Color left = At(picture, kWidth / 2 - 60, kHeight / 2);
  const Color right = At(picture, kWidth / 2 + 60, kHeight / 2);
  EXPECT_GT(left.r, 2 * left.b) << left.r << " " << left.g << " " << left.b;
  // The background would not pass for blue: 0x40 is exactly twice 0x20, and the comparison is
  // strict.
  EXPECT_GT(right.b, 2 * right.r) << right.r << " " << right.g << " " << right.b;
  EXPECT_EQ(driver.runtime().Get<engine::Renderer>().stats().meshes, 1);
}

// With shadows the key light darkens what lies behind a box, softly at the shadow's edge; a
// lit point beside it and the box's own lit face stay as bright as without.
TEST_F(GlRenderTest, TheKeyLightCastsSoftShadowsWhenAsked) {
  auto* sun = driver.scene().Find("sun")->GetComponent<engine::Light>();
  // Over a distance of 200, a pitch of 10 degrees lowers the light by 200 * tan 10°, about 35.
  sun->transform().SetEulerAngles({10, 0, 0});  // along the view, a little downwards
  // The z scale flattens the cube to a slab 30 thick, with its front at z 185.
  Box("wall", {0, 0, 200}, 600, 0xE0E0E0)->transform().SetLocalScale({1, 1, 0.05f});
  Box("box", {0, 0, 0}, 120, 0xE02020);

  struct Probe {
    const char* what;
    int y;  // pixels below the middle of the screen
  };
  // The wall is 200 behind the box: its shadow falls about 35 pixels lower.
  const Probe shadowed{"the wall just below the box", -80};
  // The wall reaches 300 below the middle, so this probe is on the wall but far past the shadow.
  const Probe open{"the wall far below the box", -220};
  const Probe face{"the box's face", 0};
  auto brightness = [&](const engine::Texture& picture, const Probe& p) {
    // Offsets are negative because the picture's y runs up.
    const Color c = At(picture, kWidth / 2, kHeight / 2 + p.y);
    return c.r + c.g + c.b;
  };
  // The same scene is drawn without and with shadows, so a difference between the two pictures
  // comes from the shadow alone.
  sun->SetShadows(false);
  const engine::Texture plain = Draw();
  sun->SetShadows(true);
  const engine::Texture shaded = Draw();
  EXPECT_LT(brightness(shaded, shadowed), 0.8f * brightness(plain, shadowed)) << shadowed.what;
  for (const Probe& p : {open, face})
    EXPECT_NEAR(brightness(shaded, p), brightness(plain, p), 0.12f) << p.what;
  // The shadow's lower edge (about 95 below) blends over a few pixels instead of stepping.
  int between = 0;
  // Counts pixels between 10% and 90% of the way from full shadow (-80) to open wall (-220). A
  // hard step would leave none, or one at most. Red alone is enough because the wall is grey.
  for (int y = -110; y <= -80; ++y) {
    const float b = At(shaded, kWidth / 2, kHeight / 2 + y).r;
    const float lo = At(shaded, kWidth / 2, kHeight / 2 - 80).r;
    const float hi = At(shaded, kWidth / 2, kHeight / 2 - 220).r;
    if (b > lo + 0.1f * (hi - lo) && b < hi - 0.1f * (hi - lo)) ++between;
  }
  EXPECT_GE(between, 2) << "a soft edge";
  EXPECT_GT(driver.runtime().Get<engine::Renderer>().stats().shadow_draws, 0);
}

// A pile at rest keeps its shadow map: a frame where nothing moved draws nothing into it and
// looks the same; once the box moves its shadow follows it in the very next frame.
TEST_F(GlRenderTest, TheShadowMapIsDrawnAgainOnlyWhenACasterMoves) {
  auto* sun = driver.scene().Find("sun")->GetComponent<engine::Light>();
  sun->transform().SetEulerAngles({10, 0, 0});
  sun->SetShadows(true);
  Box("wall", {0, 0, 200}, 600, 0xE0E0E0)->transform().SetLocalScale({1, 1, 0.05f});
  GameObject* box = Box("box", {0, 0, 0}, 120, 0xE02020);
  auto shadow_draws = [&] { return driver.runtime().Get<engine::Renderer>().stats().shadow_draws; };
  // Below the box's first place, and below where it goes (the shadow falls about 35 lower).
  auto brightness = [&](const engine::Texture& picture, int x) {
    const Color c = At(picture, kWidth / 2 + x, kHeight / 2 - 80);
    return c.r + c.g + c.b;
  };
  // Far enough that the two places do not overlap: the box covers -60..60 before and 140..260
  // after, still in front of the wall, which ends at 300.
  constexpr int kMoved = 200;

  const engine::Texture first = Draw();
  EXPECT_GT(shadow_draws(), 0);
  const engine::Texture still = Draw();
  EXPECT_EQ(shadow_draws(), 0) << "nothing moved";
  // Compares the bytes exactly, so reusing the kept map must not alter a single pixel.
  EXPECT_EQ(still.pixels, first.pixels);

  box->transform().SetPosition({kMoved, 0, 0});
  const engine::Texture moved = Draw();
  EXPECT_GT(shadow_draws(), 0) << "the box moved";
  // The first frame is the reference for both places: there x 0 was in shadow and kMoved was lit,
  // and the move has to swap them.
  EXPECT_GT(brightness(moved, 0), 1.25f * brightness(first, 0)) << "the old shadow is gone";
  EXPECT_LT(brightness(moved, kMoved), 0.8f * brightness(first, kMoved)) << "the shadow follows the box";
  // A move must cause one redraw, not leave the map being redrawn in every later frame.
  Draw();
  EXPECT_EQ(shadow_draws(), 0) << "at rest again";
}

// A finely made ball drawn small goes out in fewer triangles than drawn large, and its
// outline stays within a pixel of the true circle.
TEST_F(GlRenderTest, AMeshDrawnSmallIsDrawnCoarserWithItsOutlineKept) {
  // One vertex per place (no uv seam), so nothing holds the simplifier back.
  const engine::Mesh made = engine::shapes::Sphere(glm::vec3(1.0f), 96, 48);
  auto ball = std::make_shared<engine::Mesh>();
  // Maps a position, rounded to 1e-5, to its vertex in `ball`, so copies of a vertex along the
  // sphere's seam become one.
  std::map<std::tuple<long, long, long>, std::uint32_t> welded;
  for (std::uint32_t index : made.indices) {
    const glm::vec3 p = made.positions[index];
    const auto key =
        std::make_tuple(std::lround(p.x * 1e5f), std::lround(p.y * 1e5f), std::lround(p.z * 1e5f));
    // The index offered is that of the next vertex. If the place is already known, try_emplace
    // ignores it and `at` points to the earlier vertex, so at->second is right in both cases.
    auto [at, added] = welded.try_emplace(key, static_cast<std::uint32_t>(ball->positions.size()));
    if (added) {
      ball->positions.push_back(p);
      // The sphere is centred on the origin, so the direction to a point is also its normal.
      ball->normals.push_back(glm::normalize(p));
      ball->uvs.emplace_back(0.0f);
    }
    ball->indices.push_back(at->second);
  }
  GameObject* object = driver.scene().CreateObject("ball");
  object->AddComponent<engine::MeshFilter>()->SetMesh(ball);
  object->AddComponent<engine::MeshRenderer>()->material().color = Color::Hex(0xE02020);
  auto triangles = [&] { return driver.runtime().Get<engine::Renderer>().stats().triangles; };
  const int full = static_cast<int>(ball->indices.size() / 3);

  object->transform().SetLocalScale(glm::vec3(900.0f));  // wider than the screen
  Draw();
  const int large = triangles();
  // Some thinning is allowed even at full size, but at least half the triangles must remain.
  EXPECT_GT(large, full / 2);

  constexpr float kRadius = 20.0f;
  // The sphere is 1 across, so the scale is its diameter in pixels: 40.
  object->transform().SetLocalScale(glm::vec3(2 * kRadius));
  const engine::Texture small = Draw();
  EXPECT_LT(triangles(), large / 4);
  int strays = 0;
  for (int y = kHeight / 2 - 30; y < kHeight / 2 + 30; ++y) {
    for (int x = kWidth / 2 - 30; x < kWidth / 2 + 30; ++x) {
      const float r = std::hypot(x + 0.5f - kWidth / 2.0f, y + 0.5f - kHeight / 2.0f);
      const bool covered = !Near(At(small, x, y), kBackground);
      // The rim is not judged within a pixel of the circle: at r 18 a pixel must be covered, at r
      // 22 it must be background, and at 20.5 either will do. Pixel centres, hence the 0.5 above,
      // keep the test symmetric.
      if ((r < kRadius - 1.0f && !covered) || (r > kRadius + 1.0f && covered)) ++strays;
    }
  }
  EXPECT_EQ(strays, 0);
}

}  // namespace
