#pragma once

namespace engine {
class ComponentRegistry;
}

namespace qoro::compui {

// Registers the toolkit's component types (QoTextComp, QoBtns, QoTabs, QoProg, QoWind,
// QoWindMask) and their enums, so screen templates can carry them.
void RegisterCompuiComponents(engine::ComponentRegistry& registry);

}  // namespace qoro::compui
