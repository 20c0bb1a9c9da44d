#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/texture.h"
#include "engine/core/color.h"
#include "engine/core/rect.h"
#include "engine/core/ref.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_mesh.h"

namespace engine {

class Graphic;

// The UI as the renderer should draw it, built by UiSystem::BuildRenderList().
//
// - Items are in drawing order, back to front: canvases in the order they were made,
//   inside one the hierarchy order (a parent under its children, later siblings on top).
// - Coordinates are screen pixels with the origin at the bottom-left, y up, like pointer
//   input.
// - A geometry item draws `index_count` indices from `first_index` of the list's shared
//   `vertices` / `indices` as triangles. uv is in texture space, 0..1, v up (textures keep
//   their rows bottom-up). No texture means a plain colour.
// - `color` is final: graphic colour × state tint, its alpha × the canvas groups' alpha.
//   Items whose final alpha is 0 are left out.
// - Overlay canvases come last; their items are the last `overlay_count`, which the renderer
//   draws after the cameras that draw over the UI.
// - When `clipped`, `clip` is the scissor rect of the enclosing masks (intersected).
// - A text item names its run in `texts` by `text_index`: the string, the font resource
//   path, the size, the label's rect and alignment, and the lines already laid out with
//   the UI's text measurer. Drawing each line inside its box keeps text where layout and
//   hit tests expect it.
struct UiTextRun {
  std::string text;
  std::string font;
  float font_size = 0;   // canvas units, after best fit
  float pixel_size = 0;  // font_size in screen pixels
  Rect rect;             // the label's rect, pixels
  HorizontalAlign horizontal = HorizontalAlign::kCenter;
  VerticalAlign vertical = VerticalAlign::kMiddle;
  float line_spacing = 1;
  bool wrap = true;
  std::vector<TextLine> lines;  // line boxes in pixels
};

struct UiDrawItem {
  enum class Kind { kGeometry, kText };

  Kind kind = Kind::kGeometry;
  std::shared_ptr<Texture> texture;
  Color color;
  bool clipped = false;
  Rect clip;
  std::uint32_t first_index = 0;
  std::uint32_t index_count = 0;
  std::uint32_t text_index = 0;
  Ref<Graphic> source;
};

struct UiRenderList {
  std::vector<UiVertex> vertices;
  std::vector<std::uint32_t> indices;
  std::vector<UiTextRun> texts;
  std::vector<UiDrawItem> items;
  std::size_t overlay_count = 0;

  void Clear() {
    vertices.clear();
    indices.clear();
    texts.clear();
    items.clear();
    overlay_count = 0;
  }
};

}  // namespace engine
