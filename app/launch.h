#pragma once

class Game;

namespace engine {
class Runtime;
}

namespace app {

struct AppOptions;

// Starts the game in `runtime` the one way the game starts (modules::StartGame), after setting
// the saved level to --field's. Start-up opens on the home screen; play is shown at once when
// a level was asked for, and for the field bot (autoplay starts on home). Returns the facade.
Game* Launch(engine::Runtime& runtime, const AppOptions& options);

}  // namespace app
