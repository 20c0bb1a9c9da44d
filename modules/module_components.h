#pragma once

namespace engine {
class ComponentRegistry;
}

namespace modules {

// Registers the component types of the screen modules that templates carry (SoundView).
void RegisterModuleComponents(engine::ComponentRegistry& registry);

}  // namespace modules
