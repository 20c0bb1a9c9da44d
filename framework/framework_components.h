#pragma once

namespace engine {
class ComponentRegistry;
}

namespace qoro {

// Registers the framework's component types that scene templates may name (Game).
void RegisterFrameworkComponents(engine::ComponentRegistry& registry);

}  // namespace qoro
