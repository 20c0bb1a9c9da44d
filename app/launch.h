#pragma once

class Game;

namespace engine {
class Runtime;
}

namespace app {

struct AppOptions;

// Starts the game in `runtime` the one way the game starts (modules::StartGame), after setting
// the saved level to --field's. Play is shown at once when a level was asked for, for the bot,
// and while the build has no home screen. Returns the facade.
Game* Launch(engine::Runtime& runtime, const AppOptions& options);

}  // namespace app
