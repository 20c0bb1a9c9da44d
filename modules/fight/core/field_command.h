#pragma once

#include <optional>

namespace engine {
struct CommandLine;
class HeadlessDriver;
}  // namespace engine

namespace modules::fight {

// `glintbox --field LEVEL [--bot]`; does nothing without --field. Opens the field of LEVEL in
// the current runtime for the caller's frame loop (window or headless) to run; at the window
// the levels then follow one another (FieldSession). Headless with
// --bot (pass the driver) the bot plays the level to its end instead, prints its report line
// and the exit code comes back: the program is done.
std::optional<int> StartField(const engine::CommandLine& line, engine::HeadlessDriver* driver);

}  // namespace modules::fight
