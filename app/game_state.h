#pragma once

#include <string>

namespace app {

// `glintbox --state`: the game as tests, the bot and reviewers read it, one JSON object on one
// line: the registered modules, the main view on show, the open windows of the "popop" and
// "alert" layers, and the saved level, power, stars and gold.
std::string GameStateJson();

}  // namespace app
