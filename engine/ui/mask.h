#pragma once

#include "engine/core/component.h"

namespace engine {

template <class T>
class ComponentType;

// Clips everything below its object to its rect: children are drawn only inside it (a
// scissor rect, the screen box of the rect) and take pointer hits only there. The graphic
// on the mask's own object is drawn unless showMaskGraphic is off; it still takes hits.
class Mask : public Component {
 public:
  static void Describe(ComponentType<Mask>& type);

  bool showMaskGraphic() const { return show_mask_graphic_; }
  void SetShowMaskGraphic(bool show) { show_mask_graphic_ = show; }

 protected:
  bool show_mask_graphic_ = true;
};

}  // namespace engine
