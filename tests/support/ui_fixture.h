#pragma once

#include <glm/vec2.hpp>
#include <memory>
#include <string>

#include "engine/assets/sprite.h"
#include "engine/core/headless_driver.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"

namespace glint_test {

// A headless runtime with one UI canvas, and helpers to place rects in canvas units.
class UiFixture {
 public:
  explicit UiFixture(int width = 450, int height = 800)
      : driver(Options(width, height)),
        root(driver.scene().CreateObject("ui", nullptr, true)),
        canvas(root->AddComponent<engine::Canvas>()),
        ui(driver.runtime().Get<engine::UiSystem>()) {}

  // A rect covering [min, min + size] of its parent's rect (the canvas by default),
  // measured from the parent's bottom-left corner in canvas units.
  engine::GameObject* Node(const std::string& name, glm::vec2 min, glm::vec2 size,
                           engine::GameObject* parent = nullptr) {
    engine::GameObject* node = (parent != nullptr ? parent : root)->CreateChild(name, true);
    engine::RectTransform* rt = node->rectTransform();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    rt->SetPivot({0, 0});
    rt->SetAnchoredPosition(min);
    rt->SetSizeDelta(size);
    return node;
  }

  // Screen pixels of a canvas point (design units from the bottom-left).
  glm::vec2 At(glm::vec2 canvas_point) const { return canvas->CanvasToScreenPoint(canvas_point); }

  void Tap(glm::vec2 canvas_point) { driver.Tap(At(canvas_point)); }

  static std::shared_ptr<engine::Sprite> MakeSprite(int w, int h, glm::vec4 border = glm::vec4(0.0f),
                                                    std::string path = "test/sprite") {
    auto texture = std::make_shared<engine::Texture>();
    texture->width = w;
    texture->height = h;
    texture->pixels.assign(static_cast<std::size_t>(w * h * 4), 255);
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->path = std::move(path);
    sprite->texture = texture;
    sprite->rect = {0, 0, static_cast<float>(w), static_cast<float>(h)};
    sprite->border = border;
    return sprite;
  }

  engine::HeadlessDriver driver;
  engine::GameObject* root;
  engine::Canvas* canvas;
  engine::UiSystem& ui;

 private:
  static engine::RuntimeOptions Options(int width, int height) {
    engine::RuntimeOptions options;
    options.width = width;
    options.height = height;
    return options;
  }
};

}  // namespace glint_test
