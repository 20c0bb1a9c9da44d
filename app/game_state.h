#pragma once

#include <string>

namespace modules::mainui {
class MainView;
}

namespace app {

// The home screen, when it is the view on show; null otherwise.
modules::mainui::MainView* HomeOnShow();

// `glintbox --state`: the game as tests, the bot and reviewers read it, one JSON object on one
// line: the registered modules, the main view on show, the open windows of the "popop" and
// "alert" layers, and the saved level, power, stars and gold.
std::string GameStateJson();

}  // namespace app
