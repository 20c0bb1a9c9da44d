#pragma once

namespace engine {
class ComponentRegistry;
}

namespace modules::fight::main {

// The template names of the level-end, rescue and reward windows and their parts.
void RegisterFightMainComponents(engine::ComponentRegistry& registry);

}  // namespace modules::fight::main
