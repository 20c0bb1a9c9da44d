#pragma once

namespace engine {

class ComponentRegistry;

// Rigid bodies, the colliders and the physics raycaster, for templates.
void RegisterPhysicsComponents(ComponentRegistry& registry);

}  // namespace engine
