#pragma once

namespace engine {

struct CommandLine;
class Runtime;

// Opens the window the command line asks for (size, notch) on `runtime`; false, logged by the
// window, when none can be opened.
bool OpenWindow(Runtime& runtime, const CommandLine& line);

// Runs frames on the real clock, one per display refresh (at most 60 a second without vsync),
// none while the window is minimised or hidden, until the window is closed or the
// command line's --frames have run; --screenshot is written at the last frame (after
// `screenshot_frames` frames when no count was given).
void RunWindowFrames(Runtime& runtime, const CommandLine& line, int screenshot_frames);

}  // namespace engine
