/*
 * Stretches an image over its parent and passes pointer clicks on as EvtClick. Awake must have
 * taken the image before SetColor has an effect.
 */
#include "compui/qo_wind_mask.h"

#include "engine/assets/component_registry.h"
#include "engine/ui/image.h"

namespace qoro::compui {

void QoWindMask::Describe(engine::ComponentType<QoWindMask>& type) { type.Name("QoWindMask"); }

void QoWindMask::Awake() {
  // The empty name means this object itself; without a rect transform the mask turns inert and
  // gets no image.
  if (NeedPart<engine::RectTransform>("") == nullptr) return;
  engine::Image* image = GetComponent<engine::Image>();
  if (image == nullptr) image = gameObject().AddComponent<engine::Image>();
  _image = image;
  engine::RectTransform& rect = transform();
  // Corner anchors with a zero size delta make the rect follow its parent's size.
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({1, 1});
  rect.SetSizeDelta({0, 0});
  rect.SetAnchoredPosition({0, 0});
}

void QoWindMask::SetColor(engine::Color color) {
  if (engine::Image* image = _image.Get()) image->SetColor(color);
}

void QoWindMask::OnPointerClick(const engine::PointerEventData& event) {
  (void)event;
  EvtClick.Invoke(this);
}

}  // namespace qoro::compui
