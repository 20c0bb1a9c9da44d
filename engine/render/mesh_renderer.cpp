/*
 * Answers questions about one object by looking up its sibling components on each call, so a
 * replaced filter or a switched-off outline shows at the next query.
 */
#include "engine/render/mesh_renderer.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/outline.h"

namespace engine {

// Values outside the range are moved to its nearest end: 40 becomes 31 and -1 becomes 0.
void MeshRenderer::SetLayer(int layer) { layer_ = std::clamp(layer, 0, 31); }

const Mesh* MeshRenderer::mesh() const {
  const MeshFilter* filter = GetComponent<MeshFilter>();
  return filter ? filter->mesh().get() : nullptr;
}

glm::mat4 MeshRenderer::worldMatrix() const { return transform().localToWorldMatrix(); }

const Outline* MeshRenderer::activeOutline() const {
  const Outline* outline = GetComponent<Outline>();
  return outline && outline->isActiveAndEnabled() ? outline : nullptr;
}

void SetRenderLayer(GameObject& object, int layer) {
  for (MeshRenderer* renderer : object.GetComponentsInChildren<MeshRenderer>(true)) renderer->SetLayer(layer);
}

}  // namespace engine
