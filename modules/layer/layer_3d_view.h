#pragma once

#include "framework/core/value.h"
#include "framework/mvc/qo_view.h"

namespace modules::layer {

// The 3D root: the play field attaches under it with "ADD_LAYER_3D".
class Layer3DView : public qoro::mvc::QoView {
 public:
  qoro::mvc::ListenList Listen() override;

 private:
  // Attaches under the 3D root, keeping local placement.
  void AddLayer(qoro::Value node);
  // Detaches to the scene's top level, keeping local placement.
  void RemLayer(qoro::Value node);
};

}  // namespace modules::layer
