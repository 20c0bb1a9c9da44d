#pragma once

#include <optional>
#include <string>

#include "framework/core/value.h"
#include "framework/mvc/qo_view.h"

namespace modules::layer {

// A 2D layer centred on the screen's bottom-left corner. The game does not install it.
class Layer2DView : public qoro::mvc::QoView {
 public:
  qoro::mvc::ListenList Listen() override;

 protected:
  // Moves its node to (-screen width / 2, -screen height / 2), in pixels.
  void Awake() override;

 private:
  void AddLayer(qoro::Value node, std::optional<std::string> layerName);
  void RemLayer(qoro::Value node, std::optional<std::string> layerName);
};

}  // namespace modules::layer
