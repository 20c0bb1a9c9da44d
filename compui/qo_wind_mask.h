#pragma once

#include "compui/comp_event.h"
#include "compui/qo_node_ui.h"
#include "engine/core/color.h"
#include "engine/events/pointer_handlers.h"

namespace engine {
template <class T>
class ComponentType;
class Image;
}  // namespace engine

namespace qoro::compui {

// The dimming layer under a window: an image covering its parent that reports clicks.
class QoWindMask : public QoNodeUI, public engine::IPointerClickHandler {
 public:
  static void Describe(engine::ComponentType<QoWindMask>& type);

  void SetColor(engine::Color color);
  engine::Image* image() const { return _image.Get(); }

  void OnPointerClick(const engine::PointerEventData& event) override;

  CompEvent<QoWindMask*> EvtClick;

 protected:
  // Takes the object's image (adding one when missing) and stretches over the parent.
  void Awake() override;

  engine::Ref<engine::Image> _image;
};

}  // namespace qoro::compui
