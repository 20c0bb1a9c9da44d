#pragma once

#include <glm/vec2.hpp>
#include <optional>
#include <string>

namespace engine {
class GameObject;
}
namespace modules::mainui {
class MainView;
}
namespace qoro::compui {
class QoBtns;
class QoWind;
}  // namespace qoro::compui

// What the bots and the page's tests read of the game on show.
namespace app {

// The home screen, when it is the view on show; null otherwise.
modules::mainui::MainView* HomeOnShow();

// The window on top: of the "alert" layer, else of the "popop" layer; null when none is open.
qoro::compui::QoWind* TopWindow();
// The active button called `name` inside `window`, or null.
qoro::compui::QoBtns* WindowButton(const qoro::compui::QoWind& window, const char* name);
// The centre of a UI object on screen, in pixels from the bottom-left; none without a rect.
std::optional<glm::vec2> ScreenCentre(engine::GameObject& object);

// `glintbox --state`: the game as tests, the bot and reviewers read it, one JSON object on one
// line: the registered modules, the main view on show, the open windows of the "popop" and
// "alert" layers, the saved level, power, stars and gold, what home shows while on show
// ("home": {"stars", "power"}, else null) and the music playing ("music": its name or null).
std::string GameStateJson();

}  // namespace app
