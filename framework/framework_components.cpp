/*
 * Adds Game, and no other component type, to the caller's component registry.
 */
#include "framework/framework_components.h"

#include "engine/assets/component_registry.h"
#include "framework/game.h"

namespace qoro {

void RegisterFrameworkComponents(engine::ComponentRegistry& registry) { registry.Register<Game>(); }

}  // namespace qoro
