#pragma once

namespace engine {
class ComponentRegistry;
}

namespace modules {

// Registers the component types the screen modules' templates carry: each module folder's own
// registration (sound, loading, common, fight, mainui), in one place per folder.
void RegisterModuleComponents(engine::ComponentRegistry& registry);

}  // namespace modules
