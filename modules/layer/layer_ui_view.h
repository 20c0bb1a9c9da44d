#pragma once

#include <optional>
#include <string>

#include "engine/core/ref.h"
#include "framework/core/value.h"
#include "framework/mvc/qo_view.h"

namespace qoro::compui {
class QoNodeUI;
namespace managers {
class QoWindCtrl;
}
}  // namespace qoro::compui

namespace modules::layer {

// The UI root's sub-layers, bottom to top: "hides" (inactive parking place, the toolkit's
// HOLE), "mains" (the one main view), "popop" (window manager), "effec", "guide", "loads",
// "alert" (window manager). Views attach with "ADD_LAYER_UI" and never parent themselves.
class LayerUIView : public qoro::mvc::QoView {
 public:
  qoro::mvc::ListenList Listen() override;

  // The view shown in "mains", or nullptr.
  qoro::mvc::QoView* mainView() const { return _view.Get(); }

 protected:
  // Builds the sub-layers.
  void Awake() override;

 private:
  using Node = qoro::compui::QoNodeUI;
  using WindCtrl = qoro::compui::managers::QoWindCtrl;

  // Makes `rect` fill its parent, pivot at the bottom-left.
  static void SetSize(engine::RectTransform& rect);
  // The sub-layer of a name; null and unknown names give "mains".
  engine::Transform* getLayer(const std::optional<std::string>& layerName) const;
  void AddLayer(qoro::Value node, std::optional<std::string> layerName);
  void RemLayer(qoro::Value node, std::optional<std::string> layerName);

  engine::Ref<Node> _hides;
  engine::Ref<Node> _mains;
  engine::Ref<WindCtrl> _popup;
  engine::Ref<Node> _effec;
  engine::Ref<Node> _guide;
  engine::Ref<Node> _loads;
  engine::Ref<WindCtrl> _alert;
  engine::Ref<qoro::mvc::QoView> _view;
};

}  // namespace modules::layer
