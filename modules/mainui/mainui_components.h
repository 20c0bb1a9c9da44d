#pragma once

namespace engine {
class ComponentRegistry;
}

namespace modules::mainui {

// Every component type of the home screen's templates: the main view and its windows.
void RegisterMainUIComponents(engine::ComponentRegistry& registry);

}  // namespace modules::mainui
