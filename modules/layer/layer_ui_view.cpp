/*
 * Creates the stack of UI sub-layers on waking and then routes nodes into them by name. Plain
 * sub-layers just become the node's parent, the two window layers hand it to their manager, and
 * "mains" swaps one view for another. Replaced and removed nodes are parked under the inactive
 * "hides" node instead of being destroyed, so they can be shown again.
 */
#include "modules/layer/layer_ui_view.h"

#include "compui/managers/qo_wind_ctrl.h"
#include "compui/qo_comp_ui.h"
#include "compui/qo_node_ui.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "framework/notf.h"
#include "modules/layer/layer_name.h"
#include "modules/layer/layer_node.h"

namespace modules::layer {

using ::mvc::Notf;
using qoro::compui::QoCompUI;
using qoro::compui::QoNodeUI;

void LayerUIView::SetSize(engine::RectTransform& rect) {
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({1, 1});
  rect.SetSizeDelta({0, 0});
  rect.SetPivot({0, 0});
}

void LayerUIView::Awake() {
  engine::RectTransform* own = gameObject().rectTransform();
  // Without a rect transform no sub-layer is made; getLayer then returns null and AddLayer does
  // nothing.
  if (own == nullptr) {
    engine::Log::Error("the UI layers need a UI root; '{}' has no rect transform", gameObject().name());
    return;
  }
  // A canvas root already fills the screen and drives its own rect.
  if (GetComponent<engine::Canvas>() == nullptr) SetSize(*own);
  const auto node = [&](const char* name, bool fill) {
    QoNodeUI* made = QoNodeUI::C(own);
    made->gameObject().SetName(name);
    if (fill) SetSize(made->transform());
    return made;
  };
  const auto windows = [&](const char* name) {
    WindCtrl* made = QoNodeUI::C<WindCtrl>(own);
    made->gameObject().SetName(name);
    SetSize(made->transform());
    return made;
  };
  // Creation order is stacking order, since all are children of the same root: moving a line
  // changes what covers what.
  _hides = node("hides", false);
  _mains = node(LayerName::MAINS, true);
  _popup = windows(LayerName::POPOP);
  _effec = node(LayerName::EFFEC, true);
  _guide = node(LayerName::GUIDE, true);
  _loads = node(LayerName::LOADS, true);
  _alert = windows(LayerName::ALERT);
  // Being inactive, this node also hides whatever is parked under it.
  _hides->gameObject().SetActive(false);
  _hides->transform().SetLocalPosition({-1000, 0, 0});
  QoCompUI::HOLE = &_hides->transform();
}

qoro::mvc::ListenList LayerUIView::Listen() {
  return {Notf::ADD_LAYER_UI, qoro::Bind(this, &LayerUIView::AddLayer), Notf::REM_LAYER_UI,
          qoro::Bind(this, &LayerUIView::RemLayer)};
}

// Returns null only when the chosen sub-layer does not exist.
engine::Transform* LayerUIView::getLayer(const std::optional<std::string>& layerName) const {
  const auto of = [](const auto& ref) -> engine::Transform* { return ref ? &ref->transform() : nullptr; };
  if (!layerName || *layerName == LayerName::MAINS) return of(_mains);
  if (*layerName == LayerName::POPOP) return of(_popup);
  if (*layerName == LayerName::EFFEC) return of(_effec);
  if (*layerName == LayerName::GUIDE) return of(_guide);
  if (*layerName == LayerName::LOADS) return of(_loads);
  if (*layerName == LayerName::ALERT) return of(_alert);
  return of(_mains);
}

void LayerUIView::AddLayer(qoro::Value node, std::optional<std::string> layerName) {
  engine::Transform* trans = LayerNode(node, Notf::ADD_LAYER_UI);
  engine::Transform* layer = getLayer(layerName);
  if (trans == nullptr || layer == nullptr) return;
  // Only the explicit name "mains" swaps the main view. A node sent with no name or an unknown one
  // lands under the same sub-layer, but leaves _view and the current view as they are.
  if (layerName == LayerName::MAINS) {
    if (qoro::mvc::QoView* current = _view.Get()) {
      // The outgoing view is told before it is parked, and the new one before it is attached at
      // the end of this method, so AddByLayer cannot count on the new parent.
      current->RemByLayer();
      if (_hides) current->gameObject().SetParent(&_hides->gameObject(), false);
    }
    // A node without a QoView is still attached, but leaves no main view on record.
    _view = trans->GetComponent<qoro::mvc::QoView>();
    if (qoro::mvc::QoView* next = _view.Get()) next->AddByLayer();
  } else if (layerName == LayerName::POPOP || layerName == LayerName::ALERT) {
    // The manager does its own parenting, hence the return before the common SetParent.
    if (auto* windows = layer->GetComponent<WindCtrl>()) windows->AddChild(trans);
    return;
  }
  trans->gameObject().SetParent(&layer->gameObject(), false);
}

// The sub-layer the node came from makes no difference, so the name is ignored.
void LayerUIView::RemLayer(qoro::Value node, std::optional<std::string> layerName) {
  (void)layerName;
  engine::Transform* trans = LayerNode(node, Notf::REM_LAYER_UI);
  if (trans != nullptr && _hides) trans->gameObject().SetParent(&_hides->gameObject(), false);
}

}  // namespace modules::layer
