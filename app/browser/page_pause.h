#pragma once

namespace app {

// The page was hidden: a level being played pauses as its pause button pauses it (the clock
// stops and the pause window waits for the player). Anywhere else nothing needs to stop.
void PauseForHiddenPage();

}  // namespace app
