#pragma once

namespace engine {
class ComponentRegistry;
}

namespace modules::fight {

// Every component type of the play module's templates: the field and its parts (core/), the
// HUD, the guide, and the level-end, rescue and reward windows with their tool bar (main/).
void RegisterFightComponents(engine::ComponentRegistry& registry);

}  // namespace modules::fight
