#pragma once

namespace engine {
class Runtime;
}

namespace demo {

// Something to look at until the game's screens exist: a lit pile of shapes dropped into a
// walled tray under an orthographic camera, and a few UI panels, labels and bars.
void BuildDemoScene(engine::Runtime& runtime);

}  // namespace demo
