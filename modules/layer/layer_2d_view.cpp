/*
 * Attaches nodes to a single 2D layer and detaches them to the scene's top level, keeping their
 * local placement. The layer name in the notifications is ignored, as there are no sub-layers
 * here.
 */
#include "modules/layer/layer_2d_view.h"

#include "engine/core/game_object.h"
#include "engine/core/screen.h"
#include "framework/notf.h"
#include "modules/layer/layer_node.h"

namespace modules::layer {

using ::mvc::Notf;

// A 750 by 1334 screen gives (-375, -667). The size is read once, on waking, so a later resize
// does not move the layer.
void Layer2DView::Awake() {
  transform().SetLocalPosition({-static_cast<float>(engine::Screen::width()) / 2,
                                -static_cast<float>(engine::Screen::height()) / 2, 0.0f});
}

qoro::mvc::ListenList Layer2DView::Listen() {
  return {Notf::ADD_LAYER_2D, qoro::Bind(this, &Layer2DView::AddLayer), Notf::REM_LAYER_2D,
          qoro::Bind(this, &Layer2DView::RemLayer)};
}

void Layer2DView::AddLayer(qoro::Value node, std::optional<std::string> layerName) {
  (void)layerName;
  if (engine::Transform* trans = LayerNode(node, Notf::ADD_LAYER_2D))
    trans->gameObject().SetParent(&gameObject(), false);
}

void Layer2DView::RemLayer(qoro::Value node, std::optional<std::string> layerName) {
  (void)layerName;
  if (engine::Transform* trans = LayerNode(node, Notf::REM_LAYER_2D))
    trans->gameObject().SetParent(nullptr, false);
}

}  // namespace modules::layer
