#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/texture.h"
#include "engine/core/color.h"
#include "engine/core/rect.h"
#include "engine/render/text_style.h"

namespace engine {

// The UI as the GPU sees it: triangles in screen pixels (origin bottom-left) in drawing
// order, each command with its texture (none: plain colour) and the clip rect of the masks
// above it; and text runs, which the back-end sets with real fonts at draw time.
struct UiVertex {
  glm::vec2 position;
  glm::vec2 uv;
  glm::vec4 color;
};

struct UiText {
  std::string text;  // UTF-8
  TextStyle style;
  Color color = Color::White();
  Rect rect;
};

struct UiDrawCommand {
  std::shared_ptr<Texture> texture;
  int first_vertex = 0;
  int vertex_count = 0;  // three per triangle
  std::optional<Rect> clip;
  int text = -1;  // index into texts instead of vertices
};

struct UiDrawList {
  std::vector<UiVertex> vertices;
  std::vector<UiDrawCommand> commands;
  std::vector<UiText> texts;

  void Clear() {
    vertices.clear();
    commands.clear();
    texts.clear();
  }
  // An axis-aligned quad; `uv` is (u0, v0, u1, v1) with v up.
  void AddQuad(const Rect& rect, glm::vec4 uv, Color color, std::shared_ptr<Texture> texture,
               std::optional<Rect> clip = std::nullopt);
  // Triangles as given, three vertices each.
  void AddTriangles(const std::vector<UiVertex>& triangles, std::shared_ptr<Texture> texture,
                    std::optional<Rect> clip = std::nullopt);
  void AddText(UiText text, std::optional<Rect> clip = std::nullopt);
};

}  // namespace engine
