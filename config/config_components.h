#pragma once

namespace engine {
class ComponentRegistry;
}

// Registers the components of config/ (QoLangTerm, QoLangImgs) so templates can carry them.
// Start-up calls it on engine::ComponentRegistry::Global() before anything is instantiated.
void RegisterConfigComponents(engine::ComponentRegistry& registry);
