#pragma once

namespace engine {

class ComponentRegistry;

// Registers the UI's component types for templates (Canvas, Image, RawImage, Text, Mask,
// CanvasGroup, Selectable, Button, InputField, SkinAnimation), the names of their enums and
// readers for their struct fields (colour blocks, sprite states, skins).
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace engine
