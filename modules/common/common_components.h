#pragma once

namespace engine {
class ComponentRegistry;
}

namespace modules::common {

// Registers the windows the home screen and play share (award, reward list, tool shop, alert).
void RegisterCommonComponents(engine::ComponentRegistry& registry);

}  // namespace modules::common
