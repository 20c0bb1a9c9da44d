/*
 * Fills a scene with a sample playing field and a mock game interface on top. The field comes from
 * the content templates when they load; otherwise a camera, a light, a walled floor and a heap of
 * simple shapes are made in code. Textures are painted here too, and one rounded white sprite,
 * tinted, serves every panel. Positions and turns of the pieces are drawn from engine::Random.
 */
#include "app/demo_scene.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/assets/asset_store.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/screen.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/mesh_shapes.h"
#include "engine/render/outline.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace demo {

namespace {

using engine::Color;
using engine::GameObject;

// A rounded rectangle with soft edges, white, for tinting; its corners are its 9-slice border.
std::shared_ptr<engine::Sprite> RoundedRect(int size, int radius) {
  auto texture = std::make_shared<engine::Texture>();
  texture->path = "demo/rounded";
  texture->width = texture->height = size;
  // Every byte starts at 255, opaque white; the loop below rewrites only the alpha.
  texture->pixels.resize(static_cast<std::size_t>(size) * size * 4, 255);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Clamping gives the nearest point of the inner rectangle that joins the corner centres, so
      // the distance to it, less the radius, tells how far a pixel centre lies outside the shape.
      // With size 64 and radius 24, pixel (0, 0) is about 9.2 outside and turns clear, while (0,
      // 32) is 0.5 inside and stays solid. The radius may be at most half the size, or the clamp's
      // bounds would cross.
      float cx = std::clamp(x + 0.5f, static_cast<float>(radius), static_cast<float>(size - radius));
      float cy = std::clamp(y + 0.5f, static_cast<float>(radius), static_cast<float>(size - radius));
      float outside = std::hypot(x + 0.5f - cx, y + 0.5f - cy) - radius;
      // Alpha falls from full to none across one pixel centred on the edge, which smooths the
      // curve.
      texture->pixels[(static_cast<std::size_t>(y) * size + x) * 4 + 3] =
          static_cast<std::uint8_t>(std::clamp(0.5f - outside, 0.0f, 1.0f) * 255);
    }
  }
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->path = texture->path;
  sprite->texture = texture;
  sprite->rect = {0, 0, static_cast<float>(size), static_cast<float>(size)};
  // The border equals the radius, so stretching leaves the corners alone: of 64 pixels, the middle
  // 16 stretch.
  sprite->border = glm::vec4(static_cast<float>(radius));
  return sprite;
}

// A skin-like picture for the field's backdrop: a soft vertical gradient with faint dots.
std::shared_ptr<engine::Texture> Backdrop(int width, int height) {
  auto texture = std::make_shared<engine::Texture>();
  texture->path = "demo/backdrop";
  texture->width = width;
  texture->height = height;
  // Pixels are appended below, so rows and columns must be made in storage order, starting with
  // the row of the `bottom` colour.
  texture->pixels.reserve(static_cast<std::size_t>(width) * height * 4);
  Color bottom = Color::Hex(0xBFD7F2);
  Color top = Color::Hex(0xE9DDF7);
  for (int y = 0; y < height; ++y) {
    Color row = Color::Lerp(bottom, top, static_cast<float>(y) / height);
    for (int x = 0; x < width; ++x) {
      // Dots repeat every 32 pixels around the middle of each cell. They are full up to 4 pixels
      // from it, gone at 5, and lighten a channel by at most 0.08.
      float dx = static_cast<float>(x % 32) - 16;
      float dy = static_cast<float>(y % 32) - 16;
      float dot = std::clamp(5.0f - std::hypot(dx, dy), 0.0f, 1.0f) * 0.08f;
      texture->pixels.insert(texture->pixels.end(),
                             {static_cast<std::uint8_t>(std::min(1.0f, row.r + dot) * 255),
                              static_cast<std::uint8_t>(std::min(1.0f, row.g + dot) * 255),
                              static_cast<std::uint8_t>(std::min(1.0f, row.b + dot) * 255), 255});
    }
  }
  return texture;
}

// Makes a visible shape without a collider; callers add one that suits it. The mesh is held by the
// filter, where BuildField fetches it again for mesh colliders.
GameObject* Solid(engine::Scene& scene, const char* name, engine::Mesh mesh, glm::vec3 at, Color color) {
  GameObject* object = scene.CreateObject(name);
  object->transform().SetPosition(at);
  auto shared = std::make_shared<engine::Mesh>(std::move(mesh));
  object->AddComponent<engine::MeshFilter>()->SetMesh(shared);
  object->AddComponent<engine::MeshRenderer>()->material().color = color;
  return object;
}

// The play field template with a pile of element templates dropped into it, as a level
// would; false when the build has no such content.
bool BuildContentField(engine::Runtime& runtime) {
  engine::AssetStore& assets = runtime.Get<engine::AssetStore>();
  // This test comes before anything is created, so a false result leaves the scene clear for
  // BuildField.
  if (assets.LoadTemplate("module/fight/FightView") == nullptr) return false;
  GameObject* view = assets.Instantiate("module/fight/FightView");
  if (GameObject* back = view->Find("back")) {
    auto* renderer = back->GetComponent<engine::MeshRenderer>();
    auto* filter = back->GetComponent<engine::MeshFilter>();
    if (renderer != nullptr && filter != nullptr && filter->mesh()) {
      // As many texels per unit across as along, so the picture is not stretched.
      glm::vec3 extent = (filter->mesh()->boundsMax() - filter->mesh()->boundsMin()) * back->transform().lossyScale();
      // The picture lies along x and z. An extent of 6 by 12 gives 256 by 512 pixels; a zero width
      // falls back to a ratio of 2.
      float aspect = extent.x > 0 ? extent.z / extent.x : 2.0f;
      renderer->material().texture = Backdrop(256, static_cast<int>(256 * aspect));
    }
  }
  for (int i = 0; i < 90; ++i) {
    // Whole division groups the pieces: 0 to 2 give kind 1, 3 to 5 give kind 8, and the last three
    // give 84. As 7 and 120 share no factor, the 30 groups are all different kinds.
    int kind = 1 + (i / 3 * 7) % 120;  // three of each kind
    GameObject* element = assets.Instantiate("element/" + std::to_string(kind));
    // Still true, since the play field is already in place: false would make the caller build a
    // second one over it.
    if (element == nullptr) return true;
    element->transform().SetPosition({engine::Random::Range(-2.3f, 2.3f), engine::Random::Range(4.0f, 10.0f),
                                      engine::Random::Range(-2.8f, 2.8f)});
    element->transform().SetEulerAngles({engine::Random::Range(0.0f, 360.0f), engine::Random::Range(0.0f, 360.0f), 0});
    element->transform().SetLocalScale(glm::vec3(1.3f));
    if (i == 10) {
      if (auto* outline = element->GetComponent<engine::Outline>()) outline->SetEnabled(true);
    }
  }
  return true;
}

void BuildField(engine::Scene& scene) {
  GameObject* eye = scene.CreateObject("camera");
  // 14 up and 7 back is a slope of 2, the tangent of about 63.4 degrees, so the view is aimed at
  // the middle of the floor.
  eye->transform().SetPosition({0, 14, -7});
  eye->transform().SetEulerAngles({63.4f, 0, 0});
  auto* camera = eye->AddComponent<engine::Camera>();
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(7.5f);
  camera->SetClipPlanes(0.3f, 60);
  camera->SetBackgroundColor(Color::Hex(0x2E3A59));
  camera->SetMain(true);

  GameObject* sun = scene.CreateObject("sun");
  sun->transform().SetEulerAngles({55, -35, 0});
  sun->AddComponent<engine::Light>();

  // The centre is half a thickness below zero, which puts the floor's upper face at y = 0.
  GameObject* floor = Solid(scene, "floor", engine::shapes::Box({6.4f, 0.4f, 8.4f}), {0, -0.2f, 0}, Color::Hex(0xE8DCC4));
  floor->AddComponent<engine::BoxCollider>()->SetSize({6.4f, 0.4f, 8.4f});
  struct Wall {
    glm::vec3 at;
    glm::vec3 size;
  };
  // The walls' inner faces meet the floor's edges: 3.3 less half of 0.2 is 3.2, half the floor's
  // width. The two end walls are 6.8 long to cover the side walls' thickness and close the
  // corners. Change the floor and these together.
  for (const Wall& wall : {Wall{{-3.3f, 1, 0}, {0.2f, 2, 8.4f}}, Wall{{3.3f, 1, 0}, {0.2f, 2, 8.4f}},
                           Wall{{0, 1, -4.3f}, {6.8f, 2, 0.2f}}, Wall{{0, 1, 4.3f}, {6.8f, 2, 0.2f}}}) {
    GameObject* object = Solid(scene, "wall", engine::shapes::Box(wall.size), wall.at, Color::Hex(0x9FB4D9, 0.45f));
    object->AddComponent<engine::BoxCollider>()->SetSize(wall.size);
  }

  const unsigned palette[] = {0xE8505B, 0xF9A03F, 0xF3D250, 0x5AB88F, 0x4C8BF5, 0xA66CFF};
  for (int i = 0; i < 42; ++i) {
    // These ranges keep a piece clear of the walls however it is turned: a box of 0.9 reaches at
    // most about 0.78 from its centre, and 2.4 + 0.78 is still under 3.2.
    glm::vec3 at{engine::Random::Range(-2.4f, 2.4f), engine::Random::Range(1.0f, 9.0f),
                 engine::Random::Range(-3.2f, 3.2f)};
    // Six colours against five shapes: a pairing comes back only after 30 pieces.
    Color color = Color::Hex(palette[i % 6]);
    GameObject* piece = nullptr;
    switch (i % 5) {
      case 0:
        piece = Solid(scene, "box", engine::shapes::RoundedBox(glm::vec3(0.9f), 0.15f), at, color);
        piece->AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(0.9f));
        break;
      case 1:
        piece = Solid(scene, "ball", engine::shapes::Sphere(glm::vec3(0.9f)), at, color);
        piece->AddComponent<engine::SphereCollider>()->SetRadius(0.45f);
        break;
      case 2:
        piece = Solid(scene, "can", engine::shapes::Cylinder({0.8f, 0.9f, 0.8f}), at, color);
        break;
      case 3:
        piece = Solid(scene, "star", engine::shapes::Prism(engine::shapes::Star(5), {1.0f, 0.4f, 1.0f}), at, color);
        break;
      default:
        piece = Solid(scene, "gem", engine::shapes::Bipyramid(engine::shapes::RegularPolygon(6), {0.9f, 0.9f, 0.9f}),
                      at, color);
        break;
    }
    // Shapes that got no box or sphere above collide by their own mesh. The test looks at the
    // components, so a new case needs no change here unless it brings another kind of collider.
    if (piece->GetComponent<engine::BoxCollider>() == nullptr && piece->GetComponent<engine::SphereCollider>() == nullptr) {
      piece->AddComponent<engine::MeshCollider>()->SetMesh(piece->GetComponent<engine::MeshFilter>()->mesh());
    }
    piece->transform().SetEulerAngles({engine::Random::Range(0.0f, 360.0f), engine::Random::Range(0.0f, 360.0f), 0});
    // Only the pieces get a body; the floor and walls have colliders alone.
    piece->AddComponent<engine::RigidBody>()->SetMass(1);
    if (i == 7) piece->AddComponent<engine::Outline>();  // the highlight of a piece under the pointer
  }
}

// Both anchors are the same point, so the node keeps a fixed `size` whatever its parent's, and
// `at` is the offset of its pivot from that point.
GameObject* Rect(GameObject* parent, const char* name, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 at, glm::vec2 size) {
  GameObject* node = parent->CreateChild(name, true);
  auto* rt = node->rectTransform();
  rt->SetAnchorMin(anchor);
  rt->SetAnchorMax(anchor);
  rt->SetPivot(pivot);
  rt->SetAnchoredPosition(at);
  rt->SetSizeDelta(size);
  return node;
}

engine::Image* Panel(GameObject* node, const std::shared_ptr<engine::Sprite>& sprite, Color color) {
  auto* image = node->AddComponent<engine::Image>();
  image->SetSprite(sprite);
  // Slicing keeps the sprite's round corners in shape at any panel size.
  image->SetType(engine::Image::Type::kSliced);
  image->SetColor(color);
  return image;
}

engine::Text* Label(GameObject* node, std::string text, int size, Color color) {
  auto* label = node->AddComponent<engine::Text>();
  label->SetText(std::move(text));
  label->SetFontSize(size);
  label->SetColor(color);
  return label;
}

void BuildUi(engine::Scene& scene) {
  GameObject* root = scene.CreateObject("ui", nullptr, true);
  auto* canvas = root->AddComponent<engine::Canvas>();
  auto rounded = RoundedRect(64, 24);
  // The top bar stays below the notch.
  float notch = static_cast<float>(engine::Screen::notch()) / canvas->scaleFactor();

  // Dividing by the scale factor turned the notch from screen pixels into canvas units: 90 pixels
  // at a scale of 1.5 are 60 units, so the bar starts 80 below the top.
  GameObject* top = Rect(root, "top", {0.5f, 1}, {0.5f, 1}, {0, -20 - notch}, {700, 150});
  Panel(top, rounded, Color::Hex(0x1B2340, 0.85f));
  Label(Rect(top, "title", {0.5f, 1}, {0.5f, 1}, {0, -12}, {660, 70}), "Glint Box 闪光盒", 52, Color::Hex(0xFFE14D));
  Label(Rect(top, "level", {0, 0}, {0, 0}, {30, 14}, {300, 56}), "第 12 关", 36, Color::White())
      ->SetHorizontalAlign(engine::HorizontalAlign::kLeft);

  GameObject* track = Rect(top, "timer", {1, 0}, {1, 0}, {-30, 28}, {320, 30});
  Panel(track, rounded, Color::Hex(0x0D1226));
  auto* fill = Panel(Rect(track, "fill", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {320, 30}), rounded,
                     Color::Hex(0x5AB88F));
  // Replaces the sliced type set by Panel. The node stays as wide as the track, and the fill
  // amount shows 62% of it, leaving the dark track visible in the rest.
  fill->SetType(engine::Image::Type::kFilled);
  fill->SetFillMethod(engine::Image::FillMethod::kHorizontal);
  fill->SetFillAmount(0.62f);

  const char* tools[] = {"提示", "撤回", "冻结", "洗牌"};
  // Matched to `tools` by index; the loop's count of 4 must follow both lists.
  const unsigned colors[] = {0xF9A03F, 0x4C8BF5, 0x5AB8D9, 0xA66CFF};
  for (int i = 0; i < 4; ++i) {
    // Offsets of -255, -85, 85 and 255 centre the row, with gaps of 30 between buttons 140 wide.
    GameObject* tool = Rect(root, "tool", {0.5f, 0}, {0.5f, 0}, {(i - 1.5f) * 170, 40}, {140, 120});
    Panel(tool, rounded, Color::Hex(colors[i]));
    Label(Rect(tool, "label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {140, 120}), tools[i], 36, Color::White());
  }
}

}  // namespace

void BuildDemoScene(engine::Runtime& runtime) {
  if (!BuildContentField(runtime)) BuildField(runtime.scene());
  BuildUi(runtime.scene());
}

}  // namespace demo
