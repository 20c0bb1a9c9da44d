#pragma once

namespace engine {

class ComponentRegistry;

// Cameras, lights, mesh filters and renderers, outlines, and the converters for mesh
// descriptions and materials in templates.
void RegisterRenderComponents(ComponentRegistry& registry);

}  // namespace engine
