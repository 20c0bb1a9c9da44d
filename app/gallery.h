#pragma once

namespace app {
struct AppOptions;
}
namespace engine {
class ComponentRegistry;
}

namespace gallery {

// `glintbox --gallery`: the UI toolkit on the real screen layers, to be looked at and
// clicked: buttons and their skin states, a tab group and a toggle, progress bars in each
// text style, and windows with their masks, fades, stacking and the back key (Escape).
// Runs in a window, or headless with --headless. Returns the process exit code.
int Run(const app::AppOptions& options);

// The gallery's own component types (its view, windows and pages), the one place they register.
void RegisterGalleryComponents(engine::ComponentRegistry& registry);

}  // namespace gallery
