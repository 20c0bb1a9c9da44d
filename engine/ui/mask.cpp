/*
 * Registers the mask's type name and its one setting, showMaskGraphic.
 */
#include "engine/ui/mask.h"

#include "engine/assets/component_registry.h"

namespace engine {

void Mask::Describe(ComponentType<Mask>& type) {
  type.Name("Mask").Field("showMaskGraphic", &Mask::show_mask_graphic_);
}

}  // namespace engine
