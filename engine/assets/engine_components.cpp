#include "engine/assets/engine_components.h"

#include "engine/assets/component_registry.h"
#include "engine/ui/ui_components.h"

namespace engine {

void RegisterEngineComponents(ComponentRegistry& registry) {
  // Engine modules add their registration calls here, e.g. RegisterUiComponents(registry).
  RegisterUiComponents(registry);
}

}  // namespace engine
