#pragma once

namespace engine {
class ComponentRegistry;
}

namespace modules::mainui {

// The template names of the sign-in calendar and the skin windows.
void RegisterSignSkinComponents(engine::ComponentRegistry& registry);

}  // namespace modules::mainui
