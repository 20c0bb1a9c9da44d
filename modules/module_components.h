#pragma once

namespace engine {
class ComponentRegistry;
}

namespace modules {

// Registers the component types of the screen modules that templates carry (sound, loading,
// play field).
void RegisterModuleComponents(engine::ComponentRegistry& registry);

}  // namespace modules
