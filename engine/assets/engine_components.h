#pragma once

namespace engine {

class ComponentRegistry;

// Registers every component type the engine itself provides (UI, physics, rendering, ...).
// Each engine module adds its own RegisterXxxComponents call here; game layers register
// theirs from their start-up. ComponentRegistry::Global() runs this once.
void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace engine
