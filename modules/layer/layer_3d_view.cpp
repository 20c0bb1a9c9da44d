/*
 * Reparents nodes under the 3D root, or back to the top level, as notifications ask. LayerNode
 * turns the payload into a transform; when it yields null, the error is already logged and the
 * handlers do nothing.
 */
#include "modules/layer/layer_3d_view.h"

#include "engine/core/game_object.h"
#include "framework/notf.h"
#include "modules/layer/layer_node.h"

namespace modules::layer {

using ::mvc::Notf;

qoro::mvc::ListenList Layer3DView::Listen() {
  return {Notf::ADD_LAYER_3D, qoro::Bind(this, &Layer3DView::AddLayer), Notf::REM_LAYER_3D,
          qoro::Bind(this, &Layer3DView::RemLayer)};
}

void Layer3DView::AddLayer(qoro::Value node) {
  if (engine::Transform* trans = LayerNode(node, Notf::ADD_LAYER_3D))
    trans->gameObject().SetParent(&gameObject(), false);
}

void Layer3DView::RemLayer(qoro::Value node) {
  if (engine::Transform* trans = LayerNode(node, Notf::REM_LAYER_3D))
    trans->gameObject().SetParent(nullptr, false);
}

}  // namespace modules::layer
