#include "engine/assets/engine_components.h"

#include "engine/assets/component_registry.h"
#include "engine/audio/audio_components.h"
#include "engine/physics/physics_components.h"
#include "engine/render/render_components.h"
#include "engine/ui/ui_components.h"

namespace engine {

void RegisterEngineComponents(ComponentRegistry& registry) {
  // Engine modules add their registration calls here, e.g. RegisterUiComponents(registry).
  RegisterAudioComponents(registry);
  RegisterPhysicsComponents(registry);
  RegisterRenderComponents(registry);
  RegisterUiComponents(registry);
}

}  // namespace engine
