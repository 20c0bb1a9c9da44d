#pragma once

#include <memory>

class Game;

namespace engine {
class Runtime;
}

namespace app {

struct AppOptions;
class BotHost;

// Starts the game in `runtime` the one way the game starts (modules::StartGame), after setting
// the saved level to --field's. Start-up opens on the home screen; play is shown at once when
// a level was asked for, and for the field bot (autoplay starts on home). Returns the facade.
Game* Launch(engine::Runtime& runtime, const AppOptions& options);

// The host of a run, chosen here and nowhere else, before Launch: autoplay without --host gets
// the bot's host (videos answered in frames, returned for the bot to drive); every other run
// leaves the bridge to make the one --host names (bridge::HostPlayer) and gets nullptr.
std::shared_ptr<BotHost> UseHost(engine::Runtime& runtime, const AppOptions& options);

}  // namespace app
