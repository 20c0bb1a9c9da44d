#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/platform/command_line.h"

namespace app {

// What the program runs: the game (in a window, or headless for --frames), the toolkit
// gallery, the bot on one level, or the bot on a run of levels.
enum class Mode { kGame, kGallery, kBot, kAutoplay };

// `glintbox`'s command line: the engine's options, then the game's own.
struct AppOptions {
  engine::CommandLine engine;
  Mode mode = Mode::kGame;
  std::optional<int> field;  // --field LEVEL: the saved level is set to it and play starts there
  int autoplay = 0;          // --autoplay N: levels for the bot
  bool state = false;        // --state: one JSON line of the game's state at exit
  bool tools = false;        // --tools: the bot presses the hint when no three are in reach
  bool relaxed = false;      // --relaxed: levels without a clock, for this run (the saved choice stays)
  bool human = false;        // --human: the bot taps at a person's pace and picks less well
  std::string page;          // --page NAME[@ROW]: the gallery page to open at start
};

// Parses argv; on a bad argument returns nothing and fills `error` with what was wrong.
std::optional<AppOptions> ParseAppOptions(const std::vector<std::string>& args, std::string& error);
std::string AppUsage();

}  // namespace app
