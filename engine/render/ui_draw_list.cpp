/*
 * Appends UI geometry and text to flat arrays and adds one command per non-empty call, so the
 * order of calls is the drawing order. Quads go through AddTriangles, while text is stored apart
 * and its command refers to it by index.
 */
#include "engine/render/ui_draw_list.h"

namespace engine {

void UiDrawList::AddQuad(const Rect& rect, glm::vec4 uv, Color color, std::shared_ptr<Texture> texture,
                         std::optional<Rect> clip) {
  glm::vec4 c = color.vec();
  UiVertex bl{rect.min(), {uv.x, uv.y}, c};
  UiVertex br{{rect.x + rect.width, rect.y}, {uv.z, uv.y}, c};
  UiVertex tr{rect.max(), {uv.z, uv.w}, c};
  UiVertex tl{{rect.x, rect.y + rect.height}, {uv.x, uv.w}, c};
  // Two triangles that share the bl-tr diagonal, both counter-clockwise with y up.
  AddTriangles({bl, br, tr, bl, tr, tl}, std::move(texture), clip);
}

void UiDrawList::AddTriangles(const std::vector<UiVertex>& triangles, std::shared_ptr<Texture> texture,
                              std::optional<Rect> clip) {
  if (triangles.empty()) return;
  UiDrawCommand command;
  command.texture = std::move(texture);
  // Read before the insert: with 6 vertices stored, the next quad starts at 6.
  command.first_vertex = static_cast<int>(vertices.size());
  command.vertex_count = static_cast<int>(triangles.size());
  command.clip = clip;
  vertices.insert(vertices.end(), triangles.begin(), triangles.end());
  commands.push_back(std::move(command));
}

void UiDrawList::AddText(UiText text, std::optional<Rect> clip) {
  UiDrawCommand command;
  command.text = static_cast<int>(texts.size());
  command.clip = clip;
  texts.push_back(std::move(text));
  commands.push_back(std::move(command));
}

}  // namespace engine
