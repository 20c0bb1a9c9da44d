#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/runtime.h"

namespace engine {

// The engine's options on a program's command line: the runtime, the frame count, the
// screenshot. A program's own flags are its business.
struct CommandLine {
  RuntimeOptions runtime;
  std::optional<int> frames;  // stop after this many frames
  std::string screenshot;     // write a PNG of the last frame here
  bool help = false;
};

// Parses argv; on a bad argument returns nothing and fills `error` with what was wrong.
// With `rest`, arguments that are not the engine's are handed back there in order (a program
// reads its own flags from them); without it they are an error.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string& error,
                                            std::vector<std::string>* rest = nullptr);
// The engine's options, one usage line each after the first.
std::string CommandLineUsage();

}  // namespace engine
