#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/runtime.h"

namespace engine {

// What `glintbox` was asked to do on its command line.
struct CommandLine {
  RuntimeOptions runtime;
  std::optional<int> frames;  // stop after this many frames
  std::string screenshot;     // write a PNG of the last frame here
  int autoplay = 0;           // levels for the bot to play
  std::optional<int> field;   // open the play field of this level directly
  bool bot = false;
  bool gallery = false;
  std::string page;           // gallery page to open at start, "ListPage" or "ListPage@500"
  bool help = false;
};

// Parses argv; on a bad argument returns nothing and fills `error` with what was wrong.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error);
std::string CommandLineUsage();

}  // namespace engine
